#include <QLabel>

#include "renting/renting_notices.h"
#include "renting/renting_run.h"
#include "send_harness.h"

namespace col = sending::sendColumn;

// The send panel's controls, its send projects and renting, through the panel against the simulated
// platform.
class SendPanelTest : public QObject {
    Q_OBJECT
    SendHarness h;

    // QVERIFY returns only from the function it stands in, so a timeout here marks the test as
    // failed but the calling test still runs on.
    void reload() {
        h.controller->reloadFavourites();
        QVERIFY(testsupport::waitForWork());
        // Handles the events still queued when the work has ended, so that the caller reads the
        // combos afterwards.
        QCoreApplication::processEvents();
    }
    // Returns the texts in display order, so comparing the result checks order and number of items
    // as well as their wording.
    QStringList items(QComboBox* combo) const {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    // The 100 cents given here appear as "1.00" in the project combo's item, which the search test
    // compares in full.
    void addSendProject(int id, const char* name) {
        sim::Project p;
        p.id = id;
        p.name = name;
        p.priceCents = 100;
        p.send = true;
        h.platform().addProject(p);
    }

private Q_SLOTS:
    // Qt Test calls this before every data row too, so a row never sees messages, requests or list
    // rows left by the one before.
    void init() { QVERIFY(h.setUp()); }
    void cleanup() { h.tearDown(); }

    // The first column is the widget's objectName, by which the test finds it; renaming a widget
    // means changing its row here as well.
    void panelHasItsControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("search") << "按钮4"
                                << "搜索";
        QTest::newRow("refresh") << "按钮_发短信刷新"
                                 << "刷新";
        QTest::newRow("take") << "按钮_发短信_获取号码"
                              << "取手机号";
        QTest::newRow("given") << "按钮_发短信_指定"
                               << "指定取号";
        QTest::newRow("release all") << "按钮_发短信_全部释放"
                                     << "一键释放号码";
        QTest::newRow("blacklist all") << "按钮_发短信_全部加黑"
                                       << "一键号码拉黑";
        QTest::newRow("submit") << "按钮_发短信_提交发短信内容"
                                << "确定发送";
        QTest::newRow("loop box") << "选择框_发短信_不过滤"
                                  << "不过滤已做号码(循环取号) 取手机号数量：";
    }
    void panelHasItsControls() {
        QFETCH(QString, name);
        // QAbstractButton is the common base of push buttons and check boxes, so the loop box goes
        // through the same check as the buttons.
        auto* button = h.window->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        // QTEST compares with the current row's "caption" column directly, so that column needs no
        // QFETCH.
        QTEST(button->text(), "caption");
    }

    void labelsNameTheirControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("projects") << "组合框_发短信_项目列表"
                                  << "项目列表：";
        QTest::newRow("operator") << "组合框_运营商1"
                                  << "运营商：";
        QTest::newRow("province") << "组合框_地区1"
                                  << "省份：";
        QTest::newRow("card") << "组合框_卡型1"
                              << "号码类型：";
        QTest::newRow("given") << "编辑框_发短信_指定"
                               << "指定号码：";
        QTest::newRow("send number") << "组合框_发送号码"
                                     << "发送号码：";
        QTest::newRow("content") << "编辑框_发短信_发送内容"
                                 << "发送内容：";
    }
    void labelsNameTheirControls() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        auto* control = h.window->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // The accessible name has to equal the visible label, full-width colon included.
        QCOMPARE(control->accessibleName(), label);
        bool buddied = false;
        // Text and buddy must match on the same label: one label with the right text and another
        // with the right buddy would not pass.
        for (QLabel* l : h.window->findChildren<QLabel*>())
            buddied = buddied || (l->text() == label && l->buddy() == control);
        QVERIFY(buddied);
        // These three have no visible label to compare with, so they only have to carry some
        // accessible name.
        for (const char* unlabelled : {"编辑框3", "编辑框_发短信_获取手机号数量", "超级列表框_发码_列表框"})
            QVERIFY(!h.window->findChild<QWidget*>(unlabelled)->accessibleName().isEmpty());
    }

    void filtersCountAndListStartEmpty() {
        QCOMPARE(items(h.panel()->operatorCombo), (QStringList{"默认", "移动", "联通", "电信"}));
        QCOMPARE(items(h.panel()->cardCombo), (QStringList{"默认", "虚拟", "实卡"}));
        QCOMPARE(h.panel()->count->text(), QStringLiteral("1"));
        QVERIFY(!h.panel()->loopBox->isChecked());
        // Empty means the box was never clicked, which differs from unchecked again after a click,
        // where the mode is "1".
        QCOMPARE(h.controller->loopMode(), QString());
        ui::ReportView* view = h.panel()->rows;
        QCOMPARE(view->objectName(), QStringLiteral("超级列表框_发码_列表框"));
        // A hidden column counts as 0 here: columns 2 and 6 take no space, while column 3 stays
        // visible at one pixel. The same three have empty titles below.
        const QList<int> widths{50, 108, 0, 1, 120, 280, 0, 230};
        QStringList titles;
        for (int c = 0; c < 8; ++c) {
            titles << h.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QCOMPARE(view->isColumnHidden(c) ? 0 : view->columnWidth(c), widths[c]);
        }
        QCOMPARE(titles, (QStringList{"序号", "手机号码", "", "", "状态", "短信内容", "", "发送状态"}));
    }

    // A reload keeps the user's project while it is still a favourite, with the send numbers it had
    // narrowed to; a project no longer among them gives way to the first.
    void aReloadKeepsTheChosenProject() {
        h.platform().setFavourites(
            "demo01", {"1101#c-发送验证-云短信甲(发送号码:10690001#10690002)#c-1.00",
                       "1103#c-发送验证-云短信丙(发送号码:10690004#10690005#10690006)#c-1.20"});
        // With the send favourites emptied, the projects expected below can only come from the
        // favourites set above.
        h.platform().setSendFavourites("demo01", {});
        reload();
        const int chosen = h.panel()->projects->findText(SendHarness::kProject1101);
        // Index 0 is where a reload falls back to. The chosen project has to sit elsewhere, or
        // keeping it could not be told from resetting to the first.
        QVERIFY(chosen > 0);
        h.panel()->projects->setCurrentIndex(chosen);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it to have the send numbers narrowed.
        Q_EMIT h.panel()->projects->activated(chosen);
        QCOMPARE(items(h.panel()->sendNumbers), (QStringList{"10690001", "10690002"}));
        reload();
        QCOMPARE(h.panel()->projects->currentText(), SendHarness::kProject1101);
        QCOMPARE(items(h.panel()->sendNumbers), (QStringList{"10690001", "10690002"}));

        // Project 1101 is gone from the favourites now, so the kept choice has nothing to match
        // and the combo must fall back to 1103.
        h.platform().setFavourites("demo01",
                                   {"1103#c-发送验证-云短信丙(发送号码:10690004#10690005#10690006)#c-1.20"});
        reload();
        QCOMPARE(h.panel()->projects->currentIndex(), 0);
        QVERIFY(h.panel()->projects->currentText().startsWith(QStringLiteral("[1103]")));
    }

    void aReloadWithoutAnAnswerKeepsTheList() {
        h.platform().setFavourites(
            "demo01", {"1101#c-发送验证-云短信甲(发送号码:10690001#10690002)#c-1.00",
                       "1103#c-发送验证-云短信丙(发送号码:10690004#10690005#10690006)#c-1.20"});
        h.platform().setSendFavourites("demo01", {});
        reload();
        const QStringList before = items(h.panel()->projects);
        QVERIFY(before.contains(SendHarness::kProject1101));
        h.platform().setFault("/xiangmu_ysc/", sim::NoAnswer{});
        reload();
        QCOMPARE(items(h.panel()->projects), before);
    }

    void favouritesReloadFillsBothCombos() {
        // Project 1001 names no send numbers and must not show up in either combo.
        h.platform().setFavourites(
            "demo01", {"1001#c-购物甲#c-0.50", "1101#c-发送验证-云短信甲(发送号码:10690001#10690002)#c-1.00",
                       "1103#c-发送验证-云短信丙(发送号码:10690004#10690005#10690006)#c-1.20"});
        h.platform().setSendFavourites("demo01", {});
        h.panel()->projects->clear();  // a first reload: nothing chosen yet
        reload();
        // The list comes out in reverse of the favourites' order, 1103 before 1101, and the part
        // in brackets with the send numbers is cut from the displayed name. The send numbers below
        // follow the same project order.
        QCOMPARE(items(h.panel()->projects), (QStringList{"[1103]发送验证-云短信丙 - {价格}：1.20 - (发短信)",
                                                          SendHarness::kProject1101}));
        QCOMPARE(h.panel()->projects->currentIndex(), 0);
        // Until the user picks a project, the send numbers are those of every send project.
        QCOMPARE(items(h.panel()->sendNumbers),
                 (QStringList{"10690004", "10690005", "10690006", "10690001", "10690002"}));
        QCOMPARE(h.panel()->sendNumbers->currentIndex(), 0);
        // One reload asks for the send favourites exactly once, with the account's name and
        // password.
        const QStringList sent = h.targets("/xiangmu_ysc/");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0].endsWith("/xiangmu_ysc/username=demo01&password=demo123&l=1"));
    }

    // Three replies without a usable send project: a list holding only a receive project, a
    // refusal, and nothing at all. They must all end in the same state.
    void withoutSendFavouritesOnlyThePlaceholder_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("receive projects only") << "1001#c-购物甲#c-0.50#c+";
        QTest::newRow("refusal") << "0|账号或密码错误";
        QTest::newRow("empty") << "";
    }
    void withoutSendFavouritesOnlyThePlaceholder() {
        QFETCH(QString, reply);
        // Put in beforehand to show that a reload finding no send project leaves the send numbers
        // as they are and replaces only the project list.
        h.panel()->sendNumbers->addItems({"106甲", "106乙"});
        h.script("/xiangmu_ysc/", reply);
        reload();
        QCOMPARE(items(h.panel()->projects), QStringList{sending::kNoSendFavouritesItem});
        QCOMPARE(items(h.panel()->sendNumbers), (QStringList{"106甲", "106乙"}));
        QCOMPARE(h.controller->directory(), QString());
    }

    void searchNeedsAKeyword() {
        // ASCII spaces around a full-width one: both kinds count as blank, so this is no keyword.
        h.panel()->projectSearch->setText(QStringLiteral(" 　 "));
        h.click(h.panel()->searchButton);
        QCOMPARE(h.messages(), QStringList{"请输入项目ID或关键字"});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Question);
        QVERIFY(h.targets("/liebiao_xm/").isEmpty());
        QCOMPARE(h.panel()->projects->count(), 1);
    }

    // A keyword holding a request separator is refused, the box keeps it and nothing is asked.
    void searchRefusesASeparator() {
        h.panel()->projectSearch->setText(QStringLiteral("短讯&lx=2"));
        h.click(h.panel()->searchButton);
        QCOMPARE(h.messages(), QStringList{"搜索内容不能包含“&”：平台会在“&”处截断这一项"});
        QVERIFY(h.targets("/liebiao_xm/").isEmpty());
        QCOMPARE(h.panel()->projectSearch->text(), QStringLiteral("短讯&lx=2"));
    }

    // Two send projects whose display names contain one another: picking the shorter lists both.
    void selectingAProjectNarrowsTheSendNumbers() {
        addSendProject(1201, "短讯(发送号码:1061#1062)");
        addSendProject(1202, "短讯乙(发送号码:1063)");
        // The space inside the keyword is dropped before the request, which therefore asks for
        // "短讯".
        h.panel()->projectSearch->setText(QStringLiteral("短 讯"));
        h.click(h.panel()->searchButton);
        QVERIFY(h.targets("/liebiao_xm/").value(0).endsWith("&lx=1&ss=短讯"));
        QCOMPARE(items(h.panel()->projects), (QStringList{"[1201]短讯 - {价格}：1.00 - (发短信)",
                                                          "[1202]短讯乙 - {价格}：1.00 - (发短信)"}));
        QCOMPARE(items(h.panel()->sendNumbers), (QStringList{"1061", "1062", "1063"}));
        QVERIFY(h.controlsEnabled());

        // Sets the index and emits activated as well, since setting it from code does not count as
        // a user's choice.
        auto choose = [&](int index) {
            h.panel()->projects->setCurrentIndex(index);
            Q_EMIT h.panel()->projects->activated(index);
        };
        // "短讯乙" is found in one project name only, so 1063 alone remains. Choosing "短讯" next
        // matches both names, because the longer one contains it, and brings back all three
        // numbers.
        choose(1);
        QCOMPARE(items(h.panel()->sendNumbers), QStringList{"1063"});
        choose(0);
        QCOMPARE(items(h.panel()->sendNumbers), (QStringList{"1061", "1062", "1063"}));
        // A detour over the placeholder must not lose the project data: choosing the project again
        // gives the same numbers as before.
        h.chooseProject(sending::kNoSendFavouritesItem);
        choose(0);
        QCOMPARE(items(h.panel()->sendNumbers), (QStringList{"1061", "1062", "1063"}));
    }

    void searchWithoutSendProjectsShowsThePlaceholder() {
        h.panel()->projectSearch->setText(QStringLiteral("购物"));
        h.click(h.panel()->searchButton);
        // A search that finds no send project ends like such a reload: placeholder shown,
        // directory empty.
        QCOMPARE(items(h.panel()->projects), QStringList{sending::kNoSendFavouritesItem});
        QCOMPARE(h.controller->directory(), QString());
    }

    void placeholderRefusesRenting() {
        h.chooseProject(sending::kNoSendFavouritesItem);
        // Asked for two numbers, yet one message and no request: the placeholder is refused once
        // for the whole run, not once per number.
        h.rent(2);
        QCOMPARE(h.messages(), QStringList{"请先收藏项目,再取手机号!"});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::None);
        QVERIFY(h.targets("/yh_qh/").isEmpty());
        QVERIFY(h.controlsEnabled());
    }

    // "默认" everywhere sends empty filter values, and "&loop=" stays empty until the box is clicked.
    void defaultFiltersAndTheLoopMode() {
        // The reply's second field becomes the new row's phone.
        h.script("/yh_qh/", "1|13800000001|通道1|1.00");
        // Leftover text that renting has to clear, as checked after the request.
        h.panel()->content->setText(QStringLiteral("旧内容"));
        h.rent(1);
        QCOMPARE(
            h.targets("/yh_qh/").value(0),
            QStringLiteral("/yh_qh/username=demo01&password=demo123&id=1101&operator=&region=&card=&loop="));
        QCOMPARE(h.panel()->content->text(), QString());
        QCOMPARE(h.list()->count(), 1);
        const sending::SendRecord& r = h.list()->at(0);
        QCOMPARE(r.serial, QStringLiteral("1"));
        QCOMPARE(r.phone, QStringLiteral("13800000001"));
        QCOMPARE(r.state, sending::kStateWaiting);
        QCOMPARE(r.projectId, QStringLiteral("1101"));
        QVERIFY(!r.ticked);
        // Allows two seconds either way, as the clock may move between the rent and this check.
        QVERIFY(qAbs(r.rentedAt.secsTo(kernel::clock().now())) <= 2);

        h.allowUsedNumbers();
        QCOMPARE(h.controller->loopMode(), QStringLiteral("2"));
        // Operator and card type go out as the combo index, so "联通" at index 2 becomes operator=2
        // and "实卡" becomes card=2, while the region goes out as its text. Reordering these items
        // would change what is requested.
        h.panel()->operatorCombo->setCurrentIndex(2);
        h.panel()->regionCombo->setCurrentText(QStringLiteral("北京"));
        h.panel()->cardCombo->setCurrentIndex(2);
        h.rent(1);
        QVERIFY(h.targets("/yh_qh/").value(1).endsWith("&id=1101&operator=2&region=北京&card=2&loop=2"));
        // Another click gives "1" and not the empty value of an untouched box, so the parameter
        // stays filled from the first click on.
        QTest::mouseClick(h.panel()->loopBox, Qt::LeftButton);
        QCOMPARE(h.controller->loopMode(), QStringLiteral("1"));
    }

    void rentingRunsItsCountWithRealNumbers() {
        h.allowUsedNumbers();
        h.rent(3);
        QCOMPARE(h.targets("/yh_qh/").size(), 3);
        QCOMPARE(h.list()->count(), 3);
        QCOMPARE(h.column(col::kSerial), (QStringList{"1", "2", "3"}));
        QCOMPARE(h.column(col::kLocation), (QStringList{"未知", "未知", "未知"}));
        // Compared with the platform's own rentals, so a row without a real rental behind it, or
        // the reverse, would show.
        QCOMPARE(h.platform().rentals().size(), size_t(3));
        QVERIFY(h.messages().isEmpty());
        QVERIFY(h.controlsEnabled());
    }

    // Each run asks for three numbers and only its first request is refused. A refusal that stops
    // the run leaves 1 request and 0 rows; one that does not leaves 3 requests and 2 rows.
    void refusalsAreShownAndSomeStopTheRun_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("rows");
        QTest::newRow("already joined stops") << "0|此项目已加入专属对接" << 1 << 0;
        QTest::newRow("no numbers stops") << "0|暂无可用号码" << 1 << 0;
        QTest::newRow("no cards stops") << "0|暂无卡商有可用卡" << 1 << 0;
        QTest::newRow("other refusal goes on") << "0|余额不足，请充值" << 3 << 2;
        // Without a "|" there is no status field to cut off, so the whole reply is the message.
        QTest::newRow("no bar goes on") << "系统维护" << 3 << 2;
    }
    void refusalsAreShownAndSomeStopTheRun() {
        QFETCH(QString, refusal);
        h.allowUsedNumbers();
        h.script("/yh_qh/", refusal);
        h.rent(3);
        // The platform's text without its status field, a warning for "0".
        QCOMPARE(h.messages(), QStringList{ui::readReply(refusal).text});
        QCOMPARE(ui::shownMessages()[0].icon, ui::readReply(refusal).icon);
        QVERIFY(!ui::shownMessages()[0].text.startsWith(QStringLiteral("0|")));
        QTEST(int(h.targets("/yh_qh/").size()), "requests");
        QTEST(h.list()->count(), "rows");
        QVERIFY(h.controlsEnabled());
    }

    void countsThatRentNothing_data() {
        QTest::addColumn<QString>("count");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("empty") << "";
    }
    void countsThatRentNothing() {
        QFETCH(QString, count);
        h.panel()->count->setText(count);
        h.click(h.panel()->takeButton);
        QVERIFY(h.targets("/yh_qh/").isEmpty());
        // Said, not silently ignored.
        QCOMPARE(h.messages(), QStringList{renting::kRentCountMissing});
        QVERIFY(h.controlsEnabled());
    }

    void aHugeCountIsCappedAndSaysSo() {
        // This refusal stops a run at its first request, so the capped count of 100 does not lead
        // to 100 requests.
        h.script("/yh_qh/", "0|暂无可用号码");
        // Twenty digits do not fit even a 64-bit integer. Such a count has to be capped like any
        // number that is too large, not reported as missing.
        h.panel()->count->setText(QStringLiteral("99999999999999999999"));
        h.click(h.panel()->takeButton);
        // The order matters: the user hears of the cap before the run's own messages.
        QCOMPARE(h.messages(), (QStringList{sending::kTakeCountCapped, "暂无可用号码"}));
        QCOMPARE(h.panel()->count->text(), QStringLiteral("100"));
        QCOMPARE(h.targets("/yh_qh/").size(), 1);
        QVERIFY(h.controlsEnabled());
    }

    // While a run goes on its button stops it; the give-backs and the other renting button wait, while
    // submitting stays possible.
    void theButtonStopsTheRunWhileRenting() {
        h.allowUsedNumbers();
        h.platform().setFault("/yh_qh/", sim::Delay{100});
        h.panel()->count->setText(QStringLiteral("1"));
        QTest::mouseClick(h.panel()->takeButton, Qt::LeftButton);
        QVERIFY(h.panel()->takeButton->isEnabled());
        QCOMPARE(h.panel()->takeButton->text(), renting::kStopRentingCaption);
        for (QPushButton* held : {h.panel()->givenButton, h.panel()->releaseAll, h.panel()->blacklistAll})
            QVERIFY(!held->isEnabled());
        QVERIFY(h.panel()->submitButton->isEnabled());
        QVERIFY(testsupport::waitForWork());
        QTRY_COMPARE(h.panel()->takeButton->text(), QStringLiteral("取手机号"));
        QVERIFY(h.controlsEnabled());
        QCOMPARE(h.list()->count(), 1);
    }

    // Stopping a run lets the rent in flight end by its answer: its row is added before the caller hears
    // that the run has ended, no further rent goes out, and the button comes back.
    void stopRentingLetsTheRentInFlightAddItsRow() {
        h.allowUsedNumbers();
        h.platform().setFault("/yh_qh/", sim::Delay{400});
        h.panel()->count->setText(QStringLiteral("5"));
        QTest::mouseClick(h.panel()->takeButton, Qt::LeftButton);
        QTRY_COMPARE(h.targets("/yh_qh/").size(), 1);  // the platform has rented the number
        int rowsWhenStopped = -1;
        h.controller->stopRenting([&] { rowsWhenStopped = h.list()->count(); });
        QCOMPARE(rowsWhenStopped, -1);
        QTRY_COMPARE_WITH_TIMEOUT(rowsWhenStopped, 1, 10000);
        QVERIFY(testsupport::waitForWork());
        // Every workflow has ended: no rent of the stopped run can follow.
        QCOMPARE(h.targets("/yh_qh/").size(), 1);
        QCOMPARE(h.platform().rentals().size(), size_t(1));
        QVERIFY(h.controlsEnabled());
    }

    // A given number first gives back every unsubmitted row, then checks its length; one that would add
    // a pair to the request (set into the box, past its validator) is as wrong.
    void aShortGivenNumberIsRefusedAfterTheRelease_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("short") << "138 000";
        QTest::newRow("adds a pair") << "1380&loop=2";
        QTest::newRow("breaks the request line") << "13800000\t01";
    }
    void aShortGivenNumberIsRefusedAfterTheRelease() {
        QFETCH(QString, typed);
        h.addRow("13800000001", sending::kStateSubmitted);
        h.addRow("13800000002", sending::kStateWaiting);
        h.panel()->givenNumber->setText(typed);
        h.panel()->content->setText(QStringLiteral("旧内容"));
        h.click(h.panel()->givenButton);
        QCOMPARE(h.messages(), QStringList{"指定手机号码错误"});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Question);
        QCOMPARE(h.targets("/yh_sf/").size(), 1);
        QCOMPARE(h.column(col::kPhone), QStringList{"13800000001"});
        QVERIFY(h.targets("/yh_qh/").isEmpty());
        QCOMPARE(h.panel()->content->text(), QString());
        QVERIFY(h.controlsEnabled());
    }

    void aGivenNumberIsRentedAsTyped() {
        // Taken from the platform's own pool, so the second attempt, without the space, can
        // succeed.
        const QString phone = QString::fromStdString(h.platform().numberPool().at(5).phone);
        // Sent as typed: the space goes out escaped, so the request line stays whole, and the platform
        // knows no such number.
        h.panel()->givenNumber->setText(QStringLiteral(" ") + phone);
        h.click(h.panel()->givenButton);
        QVERIFY(h.targets("/yh_qh/").value(0).endsWith("&operator=&region=&card=&loop=&phone=%20" + phone));
        QCOMPARE(h.messages(), QStringList{"号码不存在"});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Warning);
        QCOMPARE(h.list()->count(), 0);

        h.panel()->givenNumber->setText(phone);
        h.click(h.panel()->givenButton);
        // Still the one message from the first attempt: a successful rent shows none.
        QCOMPARE(h.messages().size(), 1);
        QCOMPARE(h.column(col::kPhone), QStringList{phone});
        QCOMPARE(h.list()->at(0).state, sending::kStateWaiting);
        QCOMPARE(h.list()->at(0).projectId, QStringLiteral("1101"));
        QCOMPARE(h.panel()->count->text(), QStringLiteral("1"));
        QCOMPARE(h.platform().rentals().size(), size_t(1));
        QVERIFY(h.controlsEnabled());
    }
};

// The class is declared in a .cpp file, so its meta-object code comes in through the .moc include,
// which has to stay below the class.
QTEST_MAIN(SendPanelTest)
#include "send_panel_test.moc"
