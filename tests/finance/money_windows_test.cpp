#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/session.h"
#include "finance/money_windows.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "screenshots.h"
#include "finance/invite_link_window.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "finance/recharge_window.h"
#include "finance/withdraw_window.h"
#include "window_exchange.h"

using testsupport::gbkReply;
using testsupport::PlatformFixture;
using testsupport::settle;
using testsupport::shownTexts;

namespace {

// Already in the form that is sent, so tests can compare it directly with the k= value of a
// request.
const QString kCode = QStringLiteral("10ABCDEFGHJKMNPQRSTUVWXYZ2345678");  // 32 bytes, face value 10
}  // namespace

// Lets the icon be a column type in the data-driven test of platform answers; addColumn and QFETCH
// need the type known to the meta-type system.
Q_DECLARE_METATYPE(ui::MsgIcon)

class MoneyWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    // Filled by the link opener installed in init(), so a click on a link is recorded here instead
    // of starting a browser.
    QStringList opened;

    // What the money windows report outside themselves; kept by the test so that it outlives them.
    int accepted = 0;
    // Passed by pointer to the windows that offer the records; it adds up over several windows of
    // one test, so a second visit is expected as 2.
    int recordsShown = 0;

    struct Recharging {
        finance::RechargeWindow window;
        explicit Recharging(int* recordsShown = nullptr) {
            new finance::Recharge(&window, app::platformAccess(), [recordsShown] {
                if (recordsShown) ++*recordsShown;
            });
        }
    };
    struct Withdrawing {
        finance::WithdrawWindow window;
        Withdrawing(int* accepted, int* recordsShown = nullptr) {
            new finance::Withdraw(
                &window, app::platformAccess(), [accepted] { ++*accepted; },
                [recordsShown] {
                    if (recordsShown) ++*recordsShown;
                });
            // Shown explicitly because several tests read isVisible() to tell a window that closed
            // itself from one that stayed open.
            window.show();
        }
    };

private Q_SLOTS:
    void init() {
        fixture = testsupport::startWindowTest();
        // Doubts outlive windows, so one left by an earlier test would make the first click here
        // ask a question instead of sending.
        finance::forgetUnknownMoneyOutcomes();
        opened.clear();
        accepted = recordsShown = 0;
        // The opener captures this test object; cleanup() replaces it with an empty one.
        ui::setLinkOpener([this](const QString& url) { opened.append(url); });
    }
    void cleanup() {
        // Requests may still be running after their window is gone, so they are waited for before
        // the opener and the simulated platform are taken away.
        testsupport::waitForWork();
        ui::setLinkOpener({});
        fixture.reset();
    }

    void shopLinksFillInWhenTheFileArrives() {
        Recharging r;
        // Has to be checked before settle(): afterwards the answer is in and the links are
        // enabled.
        QVERIFY(!r.window.shopLinks[0]->isEnabled());  // the window is open before the answer
        settle();
        const QString host = fixture->webHost();
        QCOMPARE(r.window.shopLinks[0]->text(),
                 QStringLiteral("卡密购买地址：http://") + host + QStringLiteral("/shop/1"));
        QCOMPARE(r.window.shopLinks[2]->text(),
                 QStringLiteral("批发购卡地址：http://") + host + QStringLiteral("/shop/3"));
        QVERIFY(r.window.shopLinks[2]->isEnabled());
        // The signal is emitted directly, so no mouse event or visible window is needed. The
        // opened list must then hold the bare address, without the caption that stands before it
        // in the label.
        Q_EMIT r.window.shopLinks[1]->clicked();
        QCOMPARE(opened, QStringList{QStringLiteral("http://") + host + QStringLiteral("/shop/2")});
    }

    void twoShopPartsKeepTheThirdCaptionAndErrorsOpenNothing() {
        // Two parts divided by "|" instead of three, and without captions: each part is shown as
        // served, so the second label is just its address and the third has no text.
        fixture->platform().setWebFile("/1/goukadizhi_xinban.txt", "http://a.example/1|http://b.example/2");
        {
            // The inner scope destroys this window before the file is removed; the links are
            // loaded at opening, so the failure needs a fresh window.
            Recharging r;
            settle();
            QCOMPARE(r.window.shopLinks[1]->text(), QStringLiteral("http://b.example/2"));
            QCOMPARE(r.window.shopLinks[2]->text(), QString());
        }
        fixture->platform().removeWebFile("/1/goukadizhi_xinban.txt");
        Recharging r;
        settle();
        QCOMPARE(r.window.shopLinks[0]->text(), QStringLiteral("卡密购买地址： [ 错误，请重新打开 ]"));
        // The label now holds an error text with no address in it, so the click must not reach the
        // link opener.
        Q_EMIT r.window.shopLinks[0]->clicked();
        QVERIFY(opened.isEmpty());
    }

    void aCardCodeRechargesOnceAndIsRefusedTheSecondTime() {
        Recharging r;
        settle();
        // The simulated platform does not serve "/km/" yet: its two answers are scripted.
        fixture->platform().scriptNextReply("/km/", gbkReply(QStringLiteral("充值成功，到账10.00元")));
        // Replies queue up per path: the first click gets the success, the second this refusal.
        // Both have to be scripted before the clicks.
        fixture->platform().scriptNextReply("/km/", gbkReply(QStringLiteral("0|卡密被使用")));
        // The same code with blanks around it and a tab after "10ABC", plus an ideographic space
        // at the end. All of them must go, wherever they stand, for the request to carry kCode.
        r.window.cardCode->setText(QStringLiteral("  ") + kCode.left(5) + QStringLiteral("\t") +
                                   kCode.mid(5) + QStringLiteral("\u3000"));
        r.window.rechargeButton->click();
        QCOMPARE(r.window.cardCode->text(), kCode);  // written back before any check
        // The button stays off while the request is under way, so a double click can't send the
        // code twice.
        QVERIFY(!r.window.rechargeButton->isEnabled());
        settle();
        QVERIFY(r.window.rechargeButton->isEnabled());
        r.window.rechargeButton->click();
        settle();
        const QString target = QStringLiteral("/km/username=demo01&password=demo123&k=") + kCode;
        // Two identical requests: the window does not remember a code that was answered, so it is
        // the platform that turns down the second use. The box's cleaned text is what went out
        // both times.
        QCOMPARE(fixture->targets(QStringLiteral("/km/"), 6581), (QStringList{target, target}));
        QCOMPARE(
            shownTexts(),
            (QStringList{QStringLiteral("充值成功，到账10.00元"),
                         QStringLiteral(
                             "充值失败！或者卡密已经被充值过了！正常情况充值成功后30秒内会更新余额【或者看下"
                             "面的说明】")}));
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Question);  // no status field: shown whole
        // The answer for a used code is replaced by a fixed longer text without an icon, unlike
        // other "0|" answers, which are shown as a warning in the platform's own words.
        QCOMPARE(ui::shownMessages()[1].icon, ui::MsgIcon::None);
    }

    // A money request outlives its window: closed while the request waits, its outcome is still shown
    // (and an accepted withdrawal still reloads the records), so the user never withdraws twice blindly.
    void aRechargeOutlivesItsWindow() {
        auto r = std::make_unique<Recharging>();
        settle();
        sim::Reply late = gbkReply(QStringLiteral("充值成功，到账10.00元"));
        // The delay keeps the answer outstanding long enough for the window to be destroyed in
        // between.
        late.delayMs = 400;
        fixture->platform().scriptNextReply("/km/", late);
        r->window.cardCode->setText(kCode);
        r->window.rechargeButton->click();
        // Waits until the request has arrived at the platform. Destroying the window earlier would
        // test a request that may not have been sent yet.
        QTRY_COMPARE(fixture->targets(QStringLiteral("/km/"), 6581).size(), 1);
        r.reset();
        settle();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("充值成功，到账10.00元")});
    }
    void aWithdrawalOutlivesItsWindow() {
        // "0" means automatic conversion is off. With "1" the amount box and the submit button
        // would stay disabled and the click below would do nothing.
        fixture->platform().scriptNextReply("/zdtk/", gbkReply(QStringLiteral("0")));
        auto w = std::make_unique<Withdrawing>(&accepted);
        settle();
        sim::Reply late = gbkReply(QStringLiteral("提现申请已提交，处理中"));
        late.delayMs = 400;
        fixture->platform().scriptNextReply("/tj/", late);
        w->window.amount->setText(QStringLiteral("30"));
        w->window.submit->click();
        // As with the recharge, the window may go only once the platform has the request; its
        // answer is then still 400 ms away.
        QTRY_COMPARE(fixture->targets(QStringLiteral("/tj/"), 38123).size(), 1);
        w.reset();
        settle();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("提现申请已提交，处理中")});
        // The callback ran after the window was destroyed, which is why it counts into the test
        // object and not into the window's struct.
        QCOMPARE(accepted, 1);
    }

    // A withdrawal whose answer did not come may have been carried out: the user is told so and offered
    // the records; the next click asks first, "否" sends nothing and shows the records, "是" sends.
    void anUnansweredWithdrawalAsksBeforeSendingAgain() {
        fixture->platform().scriptNextReply("/zdtk/", gbkReply(QStringLiteral("0")));
        Withdrawing w(&accepted, &recordsShown);
        settle();
        // The request arrives and is counted, but no answer follows, so the program can't know
        // whether it was carried out.
        fixture->platform().setFault("/tj/", sim::NoAnswer{});
        w.window.amount->setText(QStringLiteral("30"));
        // Queued before the click because the message box comes up while settle() runs and takes
        // its answer from the queue.
        ui::queueAnswer(ui::MsgAnswer::No);  // not now to the records
        w.window.submit->click();
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/tj/"), 38123).size(), 1);
        QCOMPARE(ui::shownMessages().size(), 1);
        const ui::ShownMessage told = ui::shownMessages()[0];
        QVERIFY2(told.text.startsWith(QStringLiteral("请求失败：")), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("平台可能已经办理")), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("提现记录")), qPrintable(told.text));
        QCOMPARE(told.buttons, ui::MsgButtons::YesNo);
        QCOMPARE(recordsShown, 0);
        // Declining the records leaves the window open and usable, so the user can decide on a
        // second attempt.
        QVERIFY(w.window.submit->isEnabled());
        QVERIFY(w.window.isVisible());
        // The doubt is kept per kind of request and account, so an unanswered withdrawal is looked
        // up under Withdrawal and demo01.
        QVERIFY(finance::moneyOutcomeUnknown(finance::MoneyRequest::Withdrawal, QStringLiteral("demo01")));

        // The second click asks; "否" sends nothing and shows the withdrawal records.
        fixture->platform().clearFault("/tj/");
        // Emptied so that the count of 1 below covers the question alone and not the earlier
        // failure message.
        ui::clearShownMessages();
        // "No" has the opposite effect on the records here: after the failure it declined them,
        // but to the question about sending again it leads to them.
        ui::queueAnswer(ui::MsgAnswer::No);
        w.window.submit->click();
        settle();
        // Still the one request from the first click; the question came before anything was sent.
        QCOMPARE(fixture->targets(QStringLiteral("/tj/"), 38123).size(), 1);
        QCOMPARE(ui::shownMessages().size(), 1);
        QVERIFY(ui::shownMessages()[0].text.contains(QStringLiteral("可能已经办理")));
        QCOMPARE(ui::shownMessages()[0].buttons, ui::MsgButtons::YesNo);
        QCOMPARE(recordsShown, 1);
        QVERIFY(!w.window.isVisible());  // closed, out of the way of the records
        QVERIFY(w.window.submit->isEnabled());

        // "是" sends it again, knowingly; an answer ends the doubt.
        ui::clearShownMessages();
        fixture->platform().scriptNextReply("/tj/", gbkReply(QStringLiteral("提现申请已提交，处理中")));
        // The window closed itself on the way to the records, so it is brought back before the
        // third click.
        w.window.show();
        ui::queueAnswer(ui::MsgAnswer::Yes);
        w.window.submit->click();
        settle();
        // One request without an answer and one sent knowingly; the declined click added none.
        QCOMPARE(fixture->targets(QStringLiteral("/tj/"), 38123).size(), 2);
        // First the question, then the platform's answer, in the order they appeared.
        QCOMPARE(shownTexts().size(), 2);
        QCOMPARE(shownTexts()[1], QStringLiteral("提现申请已提交，处理中"));
        QCOMPARE(accepted, 1);
        QVERIFY(!finance::moneyOutcomeUnknown(finance::MoneyRequest::Withdrawal, QStringLiteral("demo01")));
    }

    // The doubt outlives the window: a recharge without answer, the window closed on the way to the
    // records; a new window asks before the code goes out again.
    void anUnansweredRechargeAsksInTheNextWindowToo() {
        {
            // This window is destroyed at the end of the block, so whatever the next window knows
            // can't come from it.
            Recharging r(&recordsShown);
            settle();
            fixture->platform().setFault("/km/", sim::NoAnswer{});
            r.window.cardCode->setText(kCode);
            ui::queueAnswer(ui::MsgAnswer::Yes);  // to the records
            r.window.rechargeButton->click();
            settle();
            QCOMPARE(recordsShown, 1);
            QCOMPARE(ui::shownMessages().size(), 1);
            QVERIFY(ui::shownMessages()[0].text.contains(QStringLiteral("充值记录")));
            // Going to the records closes the window as rejected: nothing was confirmed as
            // recharged.
            QCOMPARE(r.window.result(), int(QDialog::Rejected));
        }
        // With the fault gone, a request that slipped out would be answered normally, so the count
        // below shows that the question itself held it back.
        fixture->platform().clearFault("/km/");
        ui::clearShownMessages();
        Recharging again(&recordsShown);
        settle();
        again.window.cardCode->setText(kCode);
        ui::queueAnswer(ui::MsgAnswer::No);
        again.window.rechargeButton->click();
        settle();
        // The count covers both windows: the one request is the unanswered one of the first, and
        // the second sent none.
        QCOMPARE(fixture->targets(QStringLiteral("/km/"), 6581).size(), 1);
        QCOMPARE(ui::shownMessages().size(), 1);
        QVERIFY(ui::shownMessages()[0].text.contains(QStringLiteral("上一次充值")));
        // One visit from each window: "yes" to the offer in the first, "no" to sending again in
        // the second.
        QCOMPARE(recordsShown, 2);
        QCOMPARE(again.window.result(), int(QDialog::Rejected));
        QVERIFY(again.window.rechargeButton->isEnabled());
    }

    // Offering the records makes the main window's records page of that kind current (which loads it).
    void theRecordsOfferedAreTheMainWindowsRecordsPages() {
        app::MainWindow main(QStringLiteral("岚鹊"));
        const std::pair<QWidget*, const char*> pages[] = {{main.pageTab.withdrawals, "页_提现记录"},
                                                          {main.pageTab.recharges, "页_充值记录"}};
        for (const auto& [page, name] : pages) {
            main.pages->setCurrentWidget(main.pageTab.receive);
            const auto open = main.pageShower(page);
            QVERIFY(open);
            open();
            QCOMPARE(main.pages->currentWidget()->objectName(), QString::fromUtf8(name));
        }
    }

    // The boxes take only what their field can hold: typed key by key, a key outside it is dropped; a
    // pasted text holding anything outside it is not taken at all.
    void boxesTakeOnlyWhatTheirFieldHolds_data() {
        QTest::addColumn<bool>("cardBox");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amount: digits kept") << false << false << "30"
                                             << "30";
        QTest::newRow("amount: no pair added") << false << false << "20&i=1"
                                               << "201";
        QTest::newRow("amount: no point or sign") << false << false << "-20.5"
                                                  << "205";
        QTest::newRow("amount: letters dropped") << false << false << "30abc"
                                                 << "30";
        QTest::newRow("amount: pasted pair refused") << false << true << "20&i=1"
                                                     << "";
        QTest::newRow("card: alphabet kept") << true << false << "1.0_AbC-9"
                                             << "1.0_AbC-9";
        QTest::newRow("card: separators dropped") << true << false << "1-2&k=x#y?z/%"
                                                  << "1-2kxyz";
        QTest::newRow("card: pasted with spaces and a tab taken")
            << true << true << QStringLiteral(" \u300010AB\tCD  ") << QStringLiteral(" \u300010AB\tCD  ");
        QTest::newRow("card: pasted Chinese refused") << true << true << "10卡密AB"
                                                      << "";
        QTest::newRow("card: pasted pair refused") << true << true << "1-2&k=x"
                                                   << "";
    }
    void boxesTakeOnlyWhatTheirFieldHolds() {
        QFETCH(bool, cardBox);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        finance::RechargeWindow recharge;
        finance::WithdrawWindow withdraw;
        QLineEdit* box = cardBox ? recharge.cardCode : withdraw.amount;
        if (pasted)
            box->insert(text);  // the path a paste takes
        else
            QTest::keyClicks(box, text);
        QCOMPARE(box->text(), shown);
    }

    // Pasted or set text that the box would not take is refused before the request: the urgent flag stays
    // as its box says.
    void aWithdrawalAmountCannotSetTheUrgentFlag() {
        fixture->platform().scriptNextReply("/zdtk/", gbkReply(QStringLiteral("0")));
        Withdrawing w(&accepted);
        settle();
        // setText() puts the text in without the box's own limits, so the check made on clicking
        // has to stop it. Pasted into the request it would give "&j=20&i=1&i=0", with an urgent
        // value the tick box never set.
        w.window.amount->setText(QStringLiteral("20&i=1"));
        w.window.submit->click();
        settle();
        QVERIFY(fixture->targets(QStringLiteral("/tj/")).isEmpty());
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("提现积分只能填写数字，如20、30")});
        QVERIFY(w.window.submit->isEnabled());
    }
    void aDashedCardCodeStillMeetsTheAlphabet() {
        // The dash alone would be accepted, but "&" and "=" are outside the alphabet. The text is
        // refused with a message before any "/km/" request.
        Recharging r;
        settle();
        r.window.cardCode->setText(QStringLiteral("1-2&k=x"));
        r.window.rechargeButton->click();
        settle();
        QVERIFY(fixture->targets(QStringLiteral("/km/")).isEmpty());
        QCOMPARE(shownTexts(),
                 QStringList{QStringLiteral("卡密只能由字母、数字、“.”、“-”和“_”组成，请检查后重新粘贴！")});
    }

    void anOrderNumberIsRefusedPlainAndTheRepairStaysOffTheBox() {
        Recharging r;
        settle();
        // 27 characters, five fewer than kCode, are taken for an order number. The refusal is
        // decided locally, so the message is there right after the click without settle().
        r.window.cardCode->setText(QString(27, QLatin1Char('A')));
        r.window.rechargeButton->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("不能用订单号充值！【请看下面的说明】")});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::None);
        QVERIFY(r.window.rechargeButton->isEnabled());

        // The code is repaired for the request only: the "1" after "K" and the final "." are taken
        // out and "1.0" is put in front. The box must keep what the user entered.
        const QString bare = QStringLiteral("ABCDEFGHJK1MNPQRSTUVWXYZ2345678.");
        r.window.cardCode->setText(bare);
        r.window.rechargeButton->click();
        settle();
        QCOMPARE(r.window.cardCode->text(), bare);
        QCOMPARE(fixture->targets(QStringLiteral("/km/"), 6581),
                 QStringList{QStringLiteral(
                     "/km/username=demo01&password=demo123&k=1.0ABCDEFGHJKMNPQRSTUVWXYZ2345678")});
    }

    void autoConversionAtOpening_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << QStringLiteral("1") << true;
        // Only an answer of exactly "1" counts as on; a trailing space already makes it off.
        QTest::newRow("one and a space") << QStringLiteral("1 ") << false;
        QTest::newRow("off") << QStringLiteral("0") << false;
    }
    void autoConversionAtOpening() {
        QFETCH(QString, answer);
        QFETCH(bool, on);
        fixture->platform().scriptNextReply("/zdtk/", gbkReply(answer));
        Withdrawing w(&accepted);
        // Until the setting is known neither control may be used, or a withdrawal could start
        // while automatic conversion is on.
        QVERIFY(!w.window.autoConvert->isEnabled());
        QVERIFY(!w.window.submit->isEnabled());
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/zdtk/"), 85),
                 QStringList{QStringLiteral("/zdtk/username=demo01&password=demo123&z=1")});
        QCOMPARE(w.window.autoConvert->isChecked(), on);
        QVERIFY(w.window.autoConvert->isEnabled());
        // Automatic conversion and manual withdrawal exclude each other: when it is on, amount,
        // submit and urgent are off. The tick box itself stays usable so that it can be switched
        // off again.
        QCOMPARE(w.window.amount->isEnabled(), !on);
        QCOMPARE(w.window.submit->isEnabled(), !on);
        QCOMPARE(w.window.urgent->isEnabled(), !on);
    }

    void tickingFollowsTheUserEvenWhenThePlatformRefuses() {
        fixture->platform().scriptNextReply("/zdtk/", gbkReply(QStringLiteral("0")));
        Withdrawing w(&accepted);
        settle();
        fixture->platform().scriptNextReply("/zdtk/", gbkReply(QStringLiteral("0|设置失败")));
        // The tick decides the state of the other controls even though the platform answers with a
        // refusal, and no message reports that refusal.
        w.window.autoConvert->click();
        settle();
        QVERIFY(w.window.autoConvert->isChecked());
        QVERIFY(!w.window.amount->isEnabled());
        QVERIFY(!w.window.submit->isEnabled());
        QVERIFY(!w.window.urgent->isEnabled());
        w.window.autoConvert->click();
        settle();
        QVERIFY(w.window.submit->isEnabled());
        // The first request is the query sent at opening (z=1) and is skipped. Ticking sends lx=1,
        // unticking lx=0.
        QCOMPARE(fixture->targets(QStringLiteral("/zdtk/"), 85).mid(1),
                 (QStringList{QStringLiteral("/zdtk/username=demo01&password=demo123&lx=1"),
                              QStringLiteral("/zdtk/username=demo01&password=demo123&lx=0")}));
        QVERIFY(ui::shownMessages().isEmpty());
    }

    void aWithdrawalOfThirtyReloadsTheRecordsAndCloses() {
        fixture->platform().scriptNextReply("/zdtk/", gbkReply(QStringLiteral("0")));
        Withdrawing w(&accepted);
        settle();
        // 25 is not a multiple of 10, so it is refused before any request; the message and the
        // enabled button can be checked without settle().
        w.window.amount->setText(QStringLiteral("25"));
        w.window.submit->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("提现只支持10的倍数，如20、30")});
        QVERIFY(w.window.submit->isEnabled());
        ui::clearShownMessages();

        // The simulated platform does not serve "/tj/" yet: its answer is scripted.
        fixture->platform().scriptNextReply("/tj/", gbkReply(QStringLiteral("提现申请已提交，处理中")));
        w.window.amount->setText(QStringLiteral("30"));
        w.window.urgent->setChecked(true);
        w.window.submit->click();
        settle();
        // Exactly one request: the refused 25 left none, and the ticked urgent box gives i=1.
        QCOMPARE(fixture->targets(QStringLiteral("/tj/"), 38123),
                 QStringList{QStringLiteral("/tj/username=demo01&password=demo123&j=30&i=1")});
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("提现申请已提交，处理中")});
        // The answer has no status field and still counts as accepted, so the records reload and
        // the window closes.
        QCOMPARE(accepted, 1);
        QVERIFY(!w.window.isVisible());
        QCOMPARE(w.window.result(), int(QDialog::Accepted));
    }

    // Platform answers are shown without their status field: an information icon for "1", a warning for
    // "0"; an answer without one is shown whole, as a question.
    void moneyAnswersAreShownWithoutTheirStatusField_data() {
        QTest::addColumn<bool>("withdrawal");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<ui::MsgIcon>("icon");
        QTest::newRow("recharge done") << false << "1|充值成功，充值金额5.00元" << "充值成功，充值金额5.00元"
                                       << ui::MsgIcon::Information;
        QTest::newRow("recharge refused") << false << "0|卡密错误" << "卡密错误" << ui::MsgIcon::Warning;
        QTest::newRow("withdrawal taken") << true << "1|提现申请处理中" << "提现申请处理中"
                                          << ui::MsgIcon::Information;
        QTest::newRow("withdrawal refused") << true << "0|余额不足" << "余额不足" << ui::MsgIcon::Warning;
        QTest::newRow("no status field") << true << "系统维护" << "系统维护" << ui::MsgIcon::Question;
    }
    void moneyAnswersAreShownWithoutTheirStatusField() {
        QFETCH(bool, withdrawal);
        QFETCH(QString, answer);
        if (withdrawal) {
            // Only the withdrawal window asks for a setting at opening, so only this branch needs
            // a reply for it.
            fixture->platform().scriptNextReply("/zdtk/", gbkReply(QStringLiteral("0")));
            Withdrawing w(&accepted);
            settle();
            fixture->platform().scriptNextReply("/tj/", gbkReply(answer));
            w.window.amount->setText(QStringLiteral("30"));
            w.window.submit->click();
            settle();
        } else {
            Recharging r;
            settle();
            fixture->platform().scriptNextReply("/km/", gbkReply(answer));
            r.window.cardCode->setText(kCode);
            r.window.rechargeButton->click();
            settle();
        }
        // The windows are already destroyed here, but the shown messages are kept outside them.
        // value(0) gives an empty text if nothing was shown, so the comparison fails instead of
        // reading past the list.
        QTEST(shownTexts().value(0), "shown");
        // Guards the [0] in the next check, which has no fallback.
        QVERIFY(!ui::shownMessages().isEmpty());
        QTEST(ui::shownMessages()[0].icon, "icon");
    }

    void aRefusedWithdrawalStaysOpen() {
        fixture->platform().scriptNextReply("/zdtk/", gbkReply(QStringLiteral("0")));
        Withdrawing w(&accepted);
        settle();
        fixture->platform().scriptNextReply("/tj/", gbkReply(QStringLiteral("0|积分不足")));
        w.window.amount->setText(QStringLiteral("30"));
        w.window.submit->click();
        settle();
        // The urgent box was left alone, so i=0 is sent explicitly and not left out.
        QCOMPARE(fixture->targets(QStringLiteral("/tj/"), 38123),
                 QStringList{QStringLiteral("/tj/username=demo01&password=demo123&j=30&i=0")});
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("积分不足")});  // without its status field
        // A "0" status runs no accepted callback and leaves the window open, so the user can
        // change the amount and try again.
        QCOMPARE(accepted, 0);
        QVERIFY(w.window.isVisible());
        QVERIFY(w.window.submit->isEnabled());
    }

    void inviteLinkFillsRefreshesAndCopies() {
        finance::InviteLinkWindow window;
        new finance::InviteLink(&window, app::platformAccess());
        QVERIFY(!window.refreshButton->isEnabled());
        settle();
        const QString link =
            QStringLiteral("http://") + fixture->webHost() + QStringLiteral("/zc/?uid=demo01");
        QCOMPARE(window.link->text(), link);
        QVERIFY(window.refreshButton->isEnabled());
        window.copyButton->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), link);

        fixture->platform().setWebFile("/1/yaoqinglianjie.txt", "http://h/register");
        window.refreshButton->click();
        QVERIFY(window.link->text().isEmpty());
        QVERIFY(!window.refreshButton->isEnabled());
        settle();
        QVERIFY(window.link->text().isEmpty());
        window.copyButton->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(fixture->targets(QStringLiteral("/1/yaoqinglianjie.txt")).size(), 2);
    }

    void aDeadHostLeavesEveryButtonUsable() {
        app::Session& s = app::session();
        s.webHost = s.services[net::Service::Address85] = s.services[net::Service::Address6581] =
            QStringLiteral("127.0.0.1:1");
        Recharging r;
        Withdrawing w(&accepted);
        settle();
        QVERIFY(r.window.shopLinks[0]->isEnabled());
        QVERIFY(w.window.submit->isEnabled());
        r.window.cardCode->setText(kCode);
        r.window.rechargeButton->click();
        settle();
        // A refused connection never reached the platform: nothing to doubt, nothing asked next time.
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("充值失败！请重试【或者看下面的说明】")});
        QVERIFY(r.window.rechargeButton->isEnabled());
        QVERIFY(!finance::moneyOutcomeUnknown(finance::MoneyRequest::Recharge, QStringLiteral("demo01")));
    }

    void rechargeWindowScreenshot() {
        Recharging r;
        // Lets the shop links arrive first, so the picture shows the filled window; the test
        // itself checks only that saving worked.
        settle();
        r.window.cardCode->setText(kCode);
        QVERIFY(testsupport::saveScreenshot(&r.window, QStringLiteral("screenshot-recharge.png")));
    }
};

// Widgets need a full application object, which this macro creates. The moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MoneyWindowsTest)
#include "money_windows_test.moc"
