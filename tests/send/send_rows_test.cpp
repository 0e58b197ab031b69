#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTabWidget>

#include "kernel/tasks.h"
#include "renting/panel_set.h"
#include "renting/closing_tally.h"

#include "send_harness.h"
#include "ui/report_list.h"

namespace col = sending::sendColumn;

// The send list's rows: giving them back, ticking, submitting and following the result, each row under
// the project it was rented for.
class SendRowsTest : public QObject {
    Q_OBJECT
    SendHarness h;

    void clickRow(int row) {
        if (!h.window->isVisible()) {
            h.window->pages->setCurrentWidget(h.panel()->parentWidget());
            h.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(h.window));
        }
        ui::ReportView* view = h.panel()->rows;
        const QRect rect = view->visualRect(h.model()->index(row, col::kPhone));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void submit(const QString& content, const QString& sendNumber = QStringLiteral("10690001")) {
        h.panel()->sendNumbers->clear();
        if (!sendNumber.isEmpty()) h.panel()->sendNumbers->addItem(sendNumber);
        h.panel()->content->setText(content);
        h.click(h.panel()->submitButton);
    }
    QStringList phonesIn(const QStringList& targets) const {
        QStringList out;
        for (const QString& t : targets) out << t.section(QStringLiteral("&phone="), 1).section('&', 0, 0);
        return out;
    }

private Q_SLOTS:
    void init() { QVERIFY(h.setUp()); }
    void cleanup() { h.tearDown(); }

    // Ctrl+C copies the current row's number, as in the receive lists.
    void ctrlCCopiesTheNumber() {
        h.addRow("13800000001", sending::kStateWaiting);
        h.addRow("13800000002", sending::kStateSubmitted);
        ui::ReportView* rows = h.panel()->rows;
        rows->setCurrentIndex(rows->model()->index(1, 4));
        QTest::keyClick(rows, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("13800000002"));
    }

    void giveBackAllKeepsOnlySubmittedRows_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("release all") << "/yh_sf/";
        QTest::newRow("blacklist all") << "/yh_lh/";
    }
    void giveBackAllKeepsOnlySubmittedRows() {
        QFETCH(QString, path);
        h.addRow("13800000001", sending::kStateSubmitted);
        h.addRow("13800000002", sending::kStateWaiting);
        h.addRow("13800000003", sending::kStateSubmitted);
        h.click(path == "/yh_sf/" ? h.panel()->releaseAll : h.panel()->blacklistAll);
        const QStringList sent = h.targets(path);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0].endsWith("&id=1101&phone=13800000002"));
        QCOMPARE(h.column(col::kPhone), (QStringList{"13800000001", "13800000003"}));
        QCOMPARE(h.column(col::kSerial), (QStringList{"1", "3"}));
        // Release-all asks about the row whose text was not sent yet; blacklist-all names the rows it
        // blacklists.
        if (path == "/yh_sf/")
            QCOMPARE(h.messages(), QStringList{QStringLiteral("列表中还有1个号码尚未发送短信，确定全部释放？")});
        else
            QCOMPARE(h.messages(), QStringList{QStringLiteral("拉黑列表中全部1个号码？")});
        QVERIFY(h.controlsEnabled());
    }

    // Closing gives back every row not yet submitted, each under its own project: the list hears of every
    // outcome, each row sent goes, and the tally counts the give-back that got no answer.
    void closingGivesBackEveryUnsubmittedRow() {
        h.addRow("13800000001", sending::kStateWaiting);
        h.addRow("13800000002", sending::kStateSubmitted);
        h.addRow("13800000003", sending::kStateWaiting, false, QStringLiteral("1102"));
        QSignalSpy givenBack(h.list(), &sending::SendList::givenBack);
        h.platform().setFault("/yh_sf/", sim::NoAnswer{}, 1);
        const auto tally = std::make_shared<renting::ClosingTally>();
        kernel::Tasks closing(h.window);
        closing.start(renting::givePanelBackForClosing(QPointer<QObject>(h.controller), h.controller, tally));
        QVERIFY(testsupport::waitForWork());
        const QStringList sent = h.targets("/yh_sf/");
        QCOMPARE(sent.size(), 2);
        // Closing gives the rows back side by side: whichever request reached the platform first met the
        // fault, and its row stays.
        const bool firstMetTheFault = sent[0].endsWith("&id=1101&phone=13800000001");
        QVERIFY(sent.filter(QStringLiteral("&id=1101&phone=13800000001")).size() == 1);
        QVERIFY(sent.filter(QStringLiteral("&id=1102&phone=13800000003")).size() == 1);
        // The row whose give-back got no answer stays, "释放失败": its number may still be rented.
        const QString kept = firstMetTheFault ? QStringLiteral("13800000001") : QStringLiteral("13800000003");
        QCOMPARE(h.column(col::kPhone).size(), 2);
        QVERIFY(h.column(col::kPhone).contains(kept) && h.column(col::kPhone).contains(QStringLiteral("13800000002")));
        const int keptRow = static_cast<int>(h.column(col::kPhone).indexOf(kept));
        QCOMPARE(h.list()->at(keptRow).state, sending::kStateReleaseFailed);
        QCOMPARE(tally->unanswered, 1);
        QCOMPARE(tally->leftOpen, 0);
        QCOMPARE(givenBack.size(), 2);
        QCOMPARE(givenBack[0][2].toBool() + givenBack[1][2].toBool(), 1);  // one answered, one not
    }

    // Release-all keeps a row whose give-back got no answer, marked "释放失败", and goes on with the
    // rest; the next release-all gives it back.
    void anUnansweredGiveBackKeepsItsRow() {
        h.addRow("13800000001", sending::kStateWaiting, true);
        h.addRow("13800000002", sending::kStateWaiting);
        h.platform().setFault("/yh_sf/", sim::NoAnswer{}, 1);
        h.click(h.panel()->releaseAll);
        QCOMPARE(phonesIn(h.targets("/yh_sf/")), (QStringList{"13800000001", "13800000002"}));
        QCOMPARE(h.column(col::kPhone), QStringList{"13800000001"});
        QCOMPARE(h.list()->at(0).state, sending::kStateReleaseFailed);
        QVERIFY(!h.list()->at(0).ticked);
        h.click(h.panel()->releaseAll);
        QCOMPARE(h.list()->count(), 0);
    }

    void finishedRowsAreGivenBackToo() {
        h.addRow("13800000001", sending::SendState::Succeeded);
        h.addRow("13800000002", sending::kStateTimedOut);
        h.addRow("13800000003", sending::SendState::Failed);
        h.click(h.panel()->releaseAll);
        QCOMPARE(phonesIn(h.targets("/yh_sf/")), (QStringList{"13800000001", "13800000002", "13800000003"}));
        QCOMPARE(h.list()->count(), 0);
    }

    // Each row keeps the project it was rented for: after the user switched project (or the combo shows
    // the placeholder) its numbers still go back, are submitted (from its own project's send number, not
    // the one chosen now) and asked about under that project.
    void rowsUseTheProjectTheyWereRentedFor_data() {
        QTest::addColumn<QString>("nowSelected");
        QTest::newRow("another project") << "[1102]发送验证-云短信乙 - {价格}：1.00 - (发短信)";
        QTest::newRow("placeholder") << sending::kNoSendFavouritesItem;
    }
    void rowsUseTheProjectTheyWereRentedFor() {
        QFETCH(QString, nowSelected);
        const QString name1101 = QStringLiteral("发送验证-云短信甲(发送号码:10690001#10690002)");
        sending::SendProjectFill fill;
        fill.projectItems = QStringList{sending::sendProjectItem("1101", name1101, "1.00")};
        fill.directory = name1101 + "\r\n";
        fill.found = true;
        h.controller->applyFill(fill);
        h.allowUsedNumbers();
        h.rent(2);
        QCOMPARE(h.platform().rentals().size(), size_t(2));
        h.chooseProject(nowSelected);
        clickRow(0);
        h.script("/fdx_tj/", "1|提交成功");
        submit(QStringLiteral("你好"), QStringLiteral("10690099"));
        QVERIFY2(h.targets("/fdx_tj/").value(0).contains("&id=1101&send=10690001&"),
                 qPrintable(h.targets("/fdx_tj/").value(0)));
        h.controller->startPoller();
        QTRY_VERIFY(!h.targets("/yh_qm/").isEmpty());
        h.controller->stopPoller();
        QVERIFY(h.targets("/yh_qm/")[0].contains("&id=1101&phone="));

        h.click(h.panel()->releaseAll);
        const QStringList released = h.targets("/yh_sf/");
        QCOMPARE(released.size(), 1);  // the submitted row stays
        QVERIFY(released[0].contains("&id=1101&phone="));
        QCOMPARE(h.platform().rentals().size(), size_t(1));
        QCOMPARE(h.list()->count(), 1);
    }

    // A click ticks a row only while it waits for its submit; a second click, or Space, clears it.
    void clickingARowTicksOnlyWaitingRows() {
        const quint64 waiting = h.addRow("13800000001", sending::kStateWaiting);
        const quint64 submitted = h.addRow("13800000002", sending::kStateSubmitted);
        clickRow(0);
        QVERIFY(h.row(waiting)->ticked);
        QCOMPARE(h.model()->data(h.model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        clickRow(1);
        QVERIFY(!h.row(submitted)->ticked);
        h.panel()->rows->setCurrentIndex(h.model()->index(0, 1));
        QTest::keyClick(h.panel()->rows, Qt::Key_Space);
        QVERIFY(!h.row(waiting)->ticked);
        QTest::keyClick(h.panel()->rows, Qt::Key_Space);
        QVERIFY(h.row(waiting)->ticked);
    }

    void submitNeedsASendNumberAndContent_data() {
        QTest::addColumn<QString>("sendNumber");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("no send number") << ""
                                        << "内容"
                                        << "请选择发送号码";
        QTest::newRow("only spaces") << "10690001"
                                     << " 　 "
                                     << "请输入发送内容";
        QTest::newRow("empty content") << "10690001"
                                       << ""
                                       << "请输入发送内容";
    }
    void submitNeedsASendNumberAndContent() {
        QFETCH(QString, sendNumber);
        QFETCH(QString, content);
        h.addRow("13800000001", sending::kStateWaiting, true);
        submit(content, sendNumber);
        QFETCH(QString, message);
        QCOMPARE(h.messages(), QStringList{message});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Question);
        QVERIFY(h.targets("/fdx_tj/").isEmpty());
    }

    void submitWithNoRowTickedSaysSo() {
        h.addRow("13800000001", sending::kStateWaiting, false);
        submit(QStringLiteral("内容"));
        QCOMPARE(h.messages(), QStringList{"请勾选要发送短信的号码"});
        QVERIFY(h.targets("/fdx_tj/").isEmpty());
    }

    // After the user switched project, rows taken for the earlier one still go out from their own
    // project's send number; a row whose project is no longer listed is not sent, and the user is told.
    void eachRowGoesOutFromASendNumberOfItsOwnProject() {
        const QString first = QStringLiteral("云短信甲(发送号码:10690001#10690002)");
        const QString second = QStringLiteral("云短信乙(发送号码:10690099)");
        sending::SendProjectFill fill;
        fill.projectItems = QStringList{sending::sendProjectItem("1101", first, "1.00"),
                                        sending::sendProjectItem("1102", second, "1.00")};
        fill.directory = first + "\r\n" + second + "\r\n";
        fill.found = true;
        h.controller->applyFill(fill);
        h.panel()->projects->setCurrentIndex(1);
        h.addRow("13800000001", sending::kStateWaiting, true, QStringLiteral("1101"));
        h.addRow("13800000002", sending::kStateWaiting, true, QStringLiteral("1102"));
        h.addRow("13800000003", sending::kStateWaiting, true, QStringLiteral("1205"));
        h.script("/fdx_tj/", "1|提交成功", 2);
        submit(QStringLiteral("内容"), QStringLiteral("10690099"));
        const QStringList sent = h.targets("/fdx_tj/");
        QCOMPARE(phonesIn(sent), (QStringList{"13800000001", "13800000002"}));
        QVERIFY2(sent[0].contains("&id=1101&send=10690001&"), qPrintable(sent[0]));
        QVERIFY2(sent[1].contains("&id=1102&send=10690099&"), qPrintable(sent[1]));
        QCOMPARE(h.messages(), QStringList{sending::noSendNumberText("13800000003", "1205")});
    }

    // Only ticked rows waiting for their submit are sent; "成功" marks them submitted, any reply lands in
    // the send status, and the content goes out as typed, "#", "=" and "%" included (a space as the
    // transport's escape).
    // The content box is one line: a line break pasted into it is dropped, never sent.
    void submitSendsTickedWaitingRows() {
        const quint64 a = h.addRow("13800000001", sending::kStateWaiting, true);
        const quint64 b = h.addRow("13800000002", sending::kStateWaiting, false);
        const quint64 c = h.addRow("13800000003", sending::kStateSubmitted, true);
        const quint64 d = h.addRow("13800000004", sending::kStateWaiting, true);
        h.script("/fdx_tj/", "1|提交成功");
        h.script("/fdx_tj/", "0|提交失败");
        submit(QStringLiteral("验证 码#x=1%2\r\n"));
        const QStringList sent = h.targets("/fdx_tj/");
        QCOMPARE(phonesIn(sent), (QStringList{"13800000001", "13800000004"}));
        QVERIFY2(sent[0].endsWith("/fdx_tj/username=demo01&password=demo123&id=1101&send=10690001"
                                  "&phone=13800000001&content=验证%20码#x=1%2"),
                 qPrintable(sent[0]));
        QCOMPARE(h.row(a)->state, sending::kStateSubmitted);
        QCOMPARE(h.row(a)->sendStatus, QStringLiteral("提交成功"));  // without the status field
        QCOMPARE(h.row(b)->state, sending::kStateWaiting);
        QCOMPARE(h.row(c)->sendStatus, QString());
        QCOMPARE(h.row(d)->state, sending::kStateWaiting);
        QCOMPARE(h.row(d)->sendStatus, QStringLiteral("提交失败"));
        QCOMPARE(h.model()->cell(3, col::kSendStatus), QStringLiteral("提交失败"));
        QVERIFY(h.controlsEnabled());
    }

    // The SMS the platform is to send is the text typed: "#", "%", "=", "?" and "/" are data to it, and
    // "%41" is not read as an escape.
    void theTypedTextIsTheTextThePlatformSends_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("Chinese and a space") << QStringLiteral("注册验证 8848");
        QTest::newRow("hash") << QStringLiteral("#123#回复");
        QTest::newRow("percent") << QStringLiteral("优惠50%");
        QTest::newRow("what looks like an escape") << QStringLiteral("%41%2526");
        QTest::newRow("plus, slash, question mark") << QStringLiteral("1+1=2? a/b");
        QTest::newRow("full-width") << QStringLiteral("ＡＢ，。");
        QTest::newRow("leading and trailing spaces") << QStringLiteral("  验证码  ");
    }
    void theTypedTextIsTheTextThePlatformSends() {
        QFETCH(QString, typed);
        h.rent(1);
        QCOMPARE(h.list()->count(), 1);
        h.list()->update(h.list()->at(0).key, [](sending::SendRecord& r) { r.ticked = true; });
        submit(typed, QStringLiteral("10690002"));
        QCOMPARE(h.list()->at(0).state, sending::kStateSubmitted);
        const std::vector<sim::Rental> rentals = h.platform().rentals();
        QCOMPARE(rentals.size(), size_t(1));
        QCOMPARE(QString::fromStdString(rentals[0].content), typed);
    }

    // The SMS text goes out as its GBK bytes, byte for byte, "%", "#" and "?" included. The platform,
    // reading the content raw, sends exactly the typed text.
    void theSmsTextGoesOutAsItsGbkBytes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("plain") << QStringLiteral("验证ABC123") << QByteArray("\xD1\xE9\xD6\xA4" "ABC123");
        QTest::newRow("what the platform reads as data")
            << QStringLiteral("验证50%#1?") << QByteArray("\xD1\xE9\xD6\xA4" "50%#1?");
    }
    void theSmsTextGoesOutAsItsGbkBytes() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, wire);
        h.rent(1);
        QCOMPARE(h.list()->count(), 1);
        h.list()->update(h.list()->at(0).key, [](sending::SendRecord& r) { r.ticked = true; });
        submit(typed, QStringLiteral("10690002"));
        const auto sent = h.platform().requestsTo("/fdx_tj/", 1780);
        QCOMPARE(sent.size(), size_t(1));
        const QByteArray target = QByteArray::fromStdString(sent[0].target);
        QCOMPARE(target.mid(target.indexOf("&content=") + 9), wire);
        QCOMPARE(h.list()->at(0).state, sending::kStateSubmitted);
        QCOMPARE(QString::fromStdString(h.platform().rentals().at(0).content), typed);
    }

    // "&" would cut the text there, and a character GBK cannot hold would reach the platform as "?": the
    // text is refused, it stays in its box and nothing is sent.
    void aTextTheWireCannotCarryIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("&") << QStringLiteral("a&b") << QStringLiteral("发送内容不能包含“&”：平台会在“&”处截断这一项");
        QTest::newRow("no GBK") << QStringLiteral("验证码") + QString::fromUcs4(U"😀")
                                << QStringLiteral("发送内容不能包含“") + QString::fromUcs4(U"😀") +
                                       QStringLiteral("”：平台的文字编码（GBK）没有这个字符");
    }
    void aTextTheWireCannotCarryIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        h.rent(1);
        h.list()->update(h.list()->at(0).key, [](sending::SendRecord& r) { r.ticked = true; });
        submit(typed, QStringLiteral("10690002"));
        QVERIFY(h.targets("/fdx_tj/").isEmpty());
        QCOMPARE(h.messages(), QStringList{message});
        QCOMPARE(h.panel()->content->text(), typed);
        QCOMPARE(h.list()->at(0).state, sending::kStateWaiting);
    }

    // A submit that got no answer may have reached the platform: the row says so, the user is told and
    // offered the rows; the next "确定发送" asks before that row goes out again. "否" sends nothing and
    // shows the row; "是" sends it, knowingly.
    void anUnansweredSubmitAsksBeforeSendingAgain() {
        h.rent(1);
        QCOMPARE(h.list()->count(), 1);
        const quint64 key = h.list()->at(0).key;
        const QString phone = h.list()->at(0).phone;
        h.list()->update(key, [](sending::SendRecord& r) { r.ticked = true; });
        h.platform().setFault("/fdx_tj/", sim::NoAnswer{});
        ui::queueAnswer(ui::MsgAnswer::No);  // not now to the rows
        submit(QStringLiteral("验证码 1234"));
        QCOMPARE(h.targets("/fdx_tj/").size(), 1);
        QCOMPARE(ui::shownMessages().size(), 1);
        const ui::ShownMessage told = ui::shownMessages()[0];
        QVERIFY2(told.text.startsWith(QStringLiteral("请求失败：")), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("平台可能已经办理")), qPrintable(told.text));
        QVERIFY2(told.text.contains(phone), qPrintable(told.text));
        QCOMPARE(told.buttons, ui::MsgButtons::YesNo);
        QCOMPARE(h.row(key)->state, sending::kStateWaiting);
        QVERIFY(h.row(key)->ticked);
        QVERIFY(h.row(key)->submitUnanswered);
        QVERIFY2(h.row(key)->sendStatus.startsWith(QStringLiteral("请求失败：")),
                 qPrintable(h.row(key)->sendStatus));
        QVERIFY(h.controlsEnabled());

        // The next click asks; "否" sends nothing and shows the row.
        h.platform().clearFault("/fdx_tj/");
        ui::clearShownMessages();
        ui::queueAnswer(ui::MsgAnswer::No);
        submit(QStringLiteral("验证码 1234"));
        QCOMPARE(h.targets("/fdx_tj/").size(), 1);
        QCOMPARE(ui::shownMessages().size(), 1);
        QVERIFY(ui::shownMessages()[0].text.contains(QStringLiteral("可能已经办理")));
        QVERIFY(ui::shownMessages()[0].text.contains(phone));
        QCOMPARE(ui::shownMessages()[0].buttons, ui::MsgButtons::YesNo);
        QVERIFY(h.panel()->rows->selectionModel()->isRowSelected(0, {}));
        QVERIFY(h.row(key)->submitUnanswered);
        QVERIFY(h.controlsEnabled());

        // "是" sends it again; its answer ends the doubt, and nothing more is asked.
        ui::clearShownMessages();
        ui::queueAnswer(ui::MsgAnswer::Yes);
        submit(QStringLiteral("验证码 1234"));
        QCOMPARE(h.targets("/fdx_tj/").size(), 2);
        QCOMPARE(ui::shownMessages().size(), 1);
        QCOMPARE(h.row(key)->state, sending::kStateSubmitted);
        QCOMPARE(h.row(key)->sendStatus, QStringLiteral("提交成功"));  // without its status field
        QVERIFY(!h.row(key)->submitUnanswered);
    }

    // Rows that got their answer are never asked about: a refusal leaves the row to be submitted again
    // freely, as before.
    void anAnsweredRefusalRaisesNoDoubt() {
        h.rent(1);
        const quint64 key = h.list()->at(0).key;
        h.list()->update(key, [](sending::SendRecord& r) { r.ticked = true; });
        h.script("/fdx_tj/", "0|提交失败");
        submit(QStringLiteral("你好"));
        QVERIFY(!h.row(key)->submitUnanswered);
        submit(QStringLiteral("你好"));
        QCOMPARE(h.targets("/fdx_tj/").size(), 2);
        QVERIFY(ui::shownMessages().isEmpty());
        QCOMPARE(h.row(key)->state, sending::kStateSubmitted);
    }

    void resultsEndTickedRows_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("result");
        QTest::newRow("success") << "1|13800000001|发送成功"
                                 << "成功"
                                 << "发送成功";
        QTest::newRow("failure") << "1|13800000001|发送失败"
                                 << "失败"
                                 << "发送失败";
        QTest::newRow("both words end in failure") << "1|13800000001|成功后又失败"
                                                   << "失败"
                                                   << "成功后又失败";
    }
    void resultsEndTickedRows() {
        QFETCH(QString, reply);
        const quint64 unticked = h.addRow("13800000009", sending::kStateSubmitted);
        const quint64 key = h.addRow("13800000001", sending::kStateSubmitted, true);
        h.script("/yh_qm/", reply);
        h.controller->startPoller();
        QTRY_VERIFY(!h.row(key)->ticked);
        QTEST(sending::stateText(h.row(key)->state), "state");
        QTEST(h.row(key)->result, "result");
        QVERIFY(kernel::parseDateTimeText(h.row(key)->sendStatus).isValid());
        h.passesGoBy();  // a finished row is not asked again
        h.controller->stopPoller();
        QCOMPARE(phonesIn(h.ownTargets("/yh_qm/")), QStringList{"13800000001"});
        QCOMPARE(h.row(unticked)->state, sending::kStateSubmitted);
    }

    void unusableRepliesOnlyFillTheResultColumn() {
        const quint64 key = h.addRow("13800000001", sending::kStateSubmitted, true);
        h.script("/yh_qm/", "0|x|等待中");  // not "1" in front: nothing changes
        h.controller->startPoller();
        // The platform knows no such rental: two parts, shown in the result column, asked again.
        QTRY_COMPARE(h.row(key)->result, QStringLiteral("0|号码不存在或已释放"));
        QTRY_VERIFY(h.targets("/yh_qm/").size() >= 3);
        h.controller->stopPoller();
        QVERIFY(h.row(key)->ticked);
        QCOMPARE(h.row(key)->state, sending::kStateSubmitted);
    }

    // A ticked row that is never submitted is given back once and stopped ten minutes after renting.
    void aRowStillWaitingAfterTenMinutesIsStopped() {
        h.allowUsedNumbers();
        h.rent(1);
        clickRow(0);
        const quint64 key = h.list()->at(0).key;
        const quint64 fresh = h.addRow("13800000002", sending::kStateWaiting);
        h.controller->startPoller();
        QTRY_VERIFY(!h.targets("/yh_qm/").isEmpty());
        QVERIFY(h.targets("/yh_sf/").isEmpty());
        h.clock->advance(601);
        h.list()->update(
            fresh, [](sending::SendRecord& r) { r.rentedAt = kernel::clock().now(); });
        QTRY_COMPARE(h.row(key)->state, sending::kStateTimedOut);
        QCOMPARE(h.row(key)->sendStatus, sending::kStopText);
        const int asked = int(h.ownTargets("/yh_qm/").size());
        h.passesGoBy();
        h.controller->stopPoller();
        QCOMPARE(h.targets("/yh_sf/").size(), 1);
        QVERIFY(h.targets("/yh_sf/")[0].endsWith("&id=1101&phone=" + h.row(key)->phone));
        QVERIFY(h.platform().rentals().empty());
        QCOMPARE(int(h.ownTargets("/yh_qm/").size()), asked);
        QCOMPARE(h.row(fresh)->state, sending::kStateWaiting);
    }

    // The limit's give-back without an answer: the row is not marked stopped but "释放失败", so the next
    // release-all or closing gives it back.
    void aStopWhoseGiveBackGetsNoAnswerKeepsTheRowOpen() {
        const quint64 key = h.addRow("13800000001", sending::kStateWaiting);
        h.platform().setFault("/yh_sf/", sim::NoAnswer{}, 1);
        h.clock->advance(601);
        h.controller->startPoller();
        QTRY_COMPARE(h.row(key)->state, sending::kStateReleaseFailed);
        h.controller->stopPoller();
        QCOMPARE(h.targets("/yh_sf/").size(), 1);
    }

    // A row removed while its question is on the way: the answer is dropped, the poller goes on.
    void aRowRemovedWhileAskedIsSkipped() {
        const quint64 gone = h.addRow("13800000001", sending::kStateSubmitted, true);
        h.platform().setFault("/yh_qm/", sim::Delay{150}, 1);
        h.script("/yh_qm/", "1|13800000001|发送成功");
        h.controller->startPoller();
        QTRY_VERIFY(!h.targets("/yh_qm/").isEmpty());
        QVERIFY(h.list()->remove(gone));
        const quint64 next = h.addRow("13800000002", sending::kStateSubmitted, true);
        h.script("/yh_qm/", "1|13800000002|发送失败");
        QTRY_COMPARE(h.row(next)->state, sending::SendState::Failed);
        h.controller->stopPoller();
        QCOMPARE(h.list()->count(), 1);
        QCOMPARE(h.model()->cell(0, col::kPhone), QStringLiteral("13800000002"));
    }

    // Rows in each state as the list shows them; with LANQUE_SCREENSHOT set, the page is saved there.
    void rowsInSeveralStatesAsShown() {
        h.panel()->sendNumbers->addItems({"10690001", "10690002"});
        h.panel()->content->setText(QStringLiteral("注册验证 8848"));
        h.addRow("13800000001", sending::kStateWaiting);
        h.addRow("13800000002", sending::kStateWaiting, true);
        const QString at = kernel::dateTimeText(kernel::clock().now());
        auto finish = [&](const char* phone, sending::SendState state, const QString& result,
                          const QString& status) {
            const quint64 key = h.addRow(phone, sending::kStateSubmitted);
            h.list()->update(key, [&](sending::SendRecord& r) {
                r.state = state;
                r.result = result;
                r.sendStatus = status;
            });
        };
        finish("13800000003", sending::kStateSubmitted, {}, QStringLiteral("1|提交成功"));
        finish("13800000004", sending::SendState::Succeeded, QStringLiteral("发送成功"), at);
        finish("13800000005", sending::SendState::Failed, QStringLiteral("发送失败，内容不符"), at);
        finish("13800000006", sending::kStateTimedOut, {}, sending::kStopText);
        QCOMPARE(h.column(col::kState),
                 (QStringList{"取结果中", "取结果中", "已提交", "成功", "失败", "超时"}));
        QCOMPARE(h.column(col::kSendStatus), (QStringList{"", "", "1|提交成功", at, at, sending::kStopText}));
        QList<int> ticks;
        for (int r = 0; r < h.model()->rowCount(); ++r)
            ticks << h.model()->data(h.model()->index(r, col::kSerial), Qt::CheckStateRole).toInt();
        QCOMPARE(ticks, (QList<int>{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked,
                                    Qt::Unchecked}));
        const QString path = qEnvironmentVariable("LANQUE_SCREENSHOT");
        if (path.isEmpty()) return;
        h.window->pages->setCurrentWidget(h.panel()->parentWidget());
        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window));
        QVERIFY(h.window->grab().save(path));
    }
};

QTEST_MAIN(SendRowsTest)
#include "send_rows_test.moc"
