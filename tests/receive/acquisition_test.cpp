#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "channel1_harness.h"
#include "receive/acquisition.h"
#include "receive/channel23_wire.h"
#include "receive/rent_wire.h"
#include "renting/renting_notices.h"
#include "sim/platform.h"

namespace col = receive::rentalColumn;

// Renting on channel 1 through the panel's buttons against the simulated platform.
class AcquisitionTest : public QObject {
    Q_OBJECT
    Channel1Harness h;

    // Each call queues one reply for the next rent request, so two calls in a row answer two rents
    // in that order. The text is turned into GBK because the platform speaks that encoding on the
    // wire.
    void script(const std::string& utf8Reply) {
        h.platform().scriptNextReply("/yh_qh/", {sim::utf8ToGbk(utf8Reply)});
    }

private Q_SLOTS:
    void init() { QVERIFY(h.setUp()); }
    void cleanup() { h.tearDown(); }

    void listedNumbersAreReleasedBeforeRenting() {
        // The cells stand in column order, with the status fifth and the project eighth. The rows
        // carry projects 1002, 1003 and 1008 while the chosen one is 1001, which shows that a
        // release goes out under the row's own project.
        h.rows()->appendRow({"1", "13800000001", "", "", "读取中", "", "", "1002"});
        h.rows()->appendRow({"2", "13800000002", "", "", "读取中", "", "", "1003"});
        h.rows()->appendRow({"3", "13800000003", "", "", "短信已达到", "", "", "1008"});
        h.panel()->specifiedNumber->setText(QStringLiteral("13900000000"));
        h.rent(1);
        const QStringList releases = h.fixture->targets("/yh_sf/");
        QCOMPARE(releases.size(), 3);
        QVERIFY(releases[0].endsWith("&id=1002&phone=13800000001"));
        QVERIFY(releases[1].endsWith("&id=1003&phone=13800000002"));
        QVERIFY(releases[2].endsWith("&id=1008&phone=13800000003"));
        // Comparing the last release with the first rent puts all three releases ahead of any
        // rent.
        QVERIFY(h.platform().requestsTo("/yh_sf/").back().time <
                h.platform().requestsTo("/yh_qh/").front().time);
        QVERIFY(h.panel()->specifiedNumber->text().isEmpty());
        QCOMPARE(h.rows()->rowCount(), 1);  // the new number alone
        QCOMPARE(h.rows()->cell(0, col::kIndex), QStringLiteral("1"));
        QVERIFY(h.panel()->progressText->text().isEmpty());
        QVERIFY(h.controlsEnabled());
    }

    void rentedRowCarriesItsCells() {
        // The reply's fields are status, number, channel name and price. Project 1001 isn't among
        // them and comes from the favourite that setUp() chose.
        script("1|13712345678|通道1|0.50");
        h.rent(1);
        QCOMPARE(h.rows()->rowCount(), 1);
        QCOMPARE(h.rows()->cell(0, col::kNumber), QStringLiteral("13712345678"));
        QCOMPARE(h.rows()->cell(0, col::kStatus), QStringLiteral("读取中"));
        QCOMPARE(h.rows()->cell(0, col::kProject), QStringLiteral("1001"));
        QCOMPARE(h.rows()->cell(0, col::kNameOrLine), QStringLiteral("通道1"));
        QCOMPARE(h.rows()->cell(0, col::kPrice), QStringLiteral("0.50"));
        const QDateTime rentedAt = receive::parseDateTimeText(h.rows()->cell(0, col::kRentedAt));
        QVERIFY(qAbs(rentedAt.secsTo(kernel::clock().now())) <= 5);
    }

    void noCardAvailableEndsTheRun() {
        // Three numbers are asked for, but the second reply is a refusal: one rent succeeds, one
        // is refused and the third request never goes out, which gives two requests and one row.
        script("1|13712345678|通道1|0.80");
        script("0|暂无卡商有可用卡");
        h.rent(3);
        QCOMPARE(h.fixture->targets("/yh_qh/").size(), 2);
        QCOMPARE(h.rows()->rowCount(), 1);
        QCOMPARE(h.rows()->cell(0, col::kPrice), QStringLiteral("0.80"));
        QCOMPARE(h.messages(), QStringList{QStringLiteral("暂无卡商有可用卡")});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Warning);
    }

    // A refusal is shown once and ends the run: answering the message never rents again.
    void aRefusalEndsTheRunAfterOneMessage_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("balance") << QStringLiteral("0|余额不足，请充值");
        QTest::newRow("no numbers") << QStringLiteral("0|暂无可用号码");
        QTest::newRow("any other") << QStringLiteral("0|项目维护中");
    }
    void aRefusalEndsTheRunAfterOneMessage() {
        QFETCH(QString, reply);
        script("1|13712345678|通道1|0.50");
        // Three refusals are queued though one should be used: a run that went on after the
        // message would meet the next refusal and show a second box. Of the five numbers asked
        // for, one is rented and the run stops at request two.
        for (int i = 0; i < 3; ++i) script(reply.toStdString());
        h.rent(5);
        QCOMPARE(h.fixture->targets("/yh_qh/").size(), 2);
        QCOMPARE(h.messages(), QStringList{reply.mid(2)});  // without the status field
        QCOMPARE(h.rows()->rowCount(), 1);
        QVERIFY(h.controlsEnabled());
    }

    // However large the typed count, one click rents at most the cap.
    void aHugeCountRentsAtMostTheCap() {
        // setText() bypasses a line edit's validator, so this reaches the run's own limit and not
        // the one on typing. rent() isn't used because this many rents need the longer wait below.
        h.panel()->count->setText(QStringLiteral("999999"));
        QTest::mouseClick(h.panel()->acquireButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork(60000));
        QCOMPARE(h.fixture->targets("/yh_qh/").size(), qsizetype(receive::kMaxRentCount));
        QCOMPARE(h.rows()->rowCount(), receive::kMaxRentCount);
    }

    // Keys are taken one at a time: from 999999 the box accepts 9 and 99, then refuses each
    // further 9 because 999 is above 100. A leading 0 or a minus is refused on its own, so 05 and
    // -5 both leave 5.
    void theCountBoxTakesWholeNumbersUpToTheCap_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << QStringLiteral("abc") << QString();
        QTest::newRow("emoji") << QStringLiteral("😀") << QString();
        QTest::newRow("above the cap") << QStringLiteral("999999") << QStringLiteral("99");
        QTest::newRow("zero first") << QStringLiteral("05") << QStringLiteral("5");
        QTest::newRow("cap") << QStringLiteral("100") << QStringLiteral("100");
        QTest::newRow("minus") << QStringLiteral("-5") << QStringLiteral("5");
    }
    // Latin-1 and UTF-8 give the same bytes for plain ASCII alone. An emoji becomes question marks
    // in the first and four bytes in the second, so it takes the insert() branch, which still
    // validates its result, unlike setText().
    void theCountBoxTakesWholeNumbersUpToTheCap() {
        QFETCH(QString, typed);
        QLineEdit* box = h.panel()->count;
        box->clear();
        // Key clicks for what a keyboard types, a paste for the rest.
        if (typed.toLatin1() == typed.toUtf8())
            QTest::keyClicks(box, typed);
        else
            box->insert(typed);
        QTEST(box->text(), "shown");
        QVERIFY(!box->accessibleName().isEmpty());
    }

    // Typed text cannot add a parameter to the rent-a-given-number request.
    void theGivenNumberBoxTakesElevenDigitsOnly() {
        QLineEdit* box = h.panel()->specifiedNumber;
        // Ten digits go in, the characters & i d = are refused one by one, the next 1 becomes the
        // eleventh digit and the remaining 001 finds the box full.
        QTest::keyClicks(box, QStringLiteral("1345271328&id=1001"));
        QCOMPARE(box->text(), QStringLiteral("13452713281"));  // the digits, nothing else
        box->clear();
        QTest::keyClicks(box, QStringLiteral("134527132889"));
        QCOMPARE(box->text(), QStringLiteral("13452713288"));
    }

    // A reply of 1 with a number lists a row even when channel or price is missing. A bare 1 and
    // an empty reply list nothing and stay silent, unlike a request that gets no answer at all,
    // for which deadHostKeepsTheUnreleasedRowAndComesBack expects a message.
    void channelNamesAndEmptyReplies_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("channel");
        QTest::newRow("channel 3") << "1|13700000001|通道3|0.50" << 1 << "通道3";
        QTest::newRow("both names, 3 wins") << "1|13700000001|通道1 通道3" << 1 << "通道3";
        QTest::newRow("no channel, no price") << "1|13700000001" << 1 << "";
        QTest::newRow("success without number") << "1" << 0 << "";
        QTest::newRow("empty reply") << "" << 0 << "";
    }
    void channelNamesAndEmptyReplies() {
        QFETCH(QString, reply);
        QFETCH(int, rows);
        QFETCH(QString, channel);
        script(reply.toStdString());
        h.rent(1);
        QCOMPARE(h.rows()->rowCount(), rows);
        if (rows) QCOMPARE(h.rows()->cell(0, col::kNameOrLine), channel);
        QVERIFY(h.messages().isEmpty());
    }

    void filtersGoOnTheWire() {
        h.rent(1);
        // Untouched filters are sent as empty values and keep their place in the request. value(0)
        // gives an empty string when nothing was sent, so the check fails instead of indexing past
        // the end.
        QVERIFY(h.fixture->targets("/yh_qh/").value(0).contains(
            "&id=1001&operator=&region=&card=&loop=1&filer="));

        h.platform().clearRequests();
        h.panel()->operatorCombo->setCurrentIndex(3);
        h.panel()->regionCombo->setCurrentText(QStringLiteral("广东"));
        h.panel()->cardCombo->setCurrentIndex(2);
        // Ticked as 170 and then 165, yet expected as 165|170|: the value doesn't follow the order
        // of ticking, and each entry ends with a bar.
        h.tickSegment("170");
        h.tickSegment("165");
        QTest::mouseClick(h.panel()->ignoreBlacklist, Qt::LeftButton);
        h.rent(1);
        const auto sent = h.platform().requestsTo("/yh_qh/");
        QCOMPARE(sent.size(), size_t{1});
        // The region goes out as its GBK bytes, unescaped.
        QVERIFY(sent[0].target.find("&operator=3&region=" + sim::utf8ToGbk("广东") +
                                    "&card=2&loop=2&filer=165|170|") != std::string::npos);
    }

    // The box sets the mode that a rent request sends as loop=1 or loop=2. The harness starts
    // every test with 1, so the first click has to give 2 and the second has to bring 1 back.
    void loopModeFollowsTheBox() {
        QTest::mouseClick(h.panel()->ignoreBlacklist, Qt::LeftButton);
        QCOMPARE(receive::receiveLoopMode(), QStringLiteral("2"));
        QTest::mouseClick(h.panel()->ignoreBlacklist, Qt::LeftButton);
        QCOMPARE(receive::receiveLoopMode(), QStringLiteral("1"));
    }

    // 1000 is the lowest project id that rents. Below it, or with an id that isn't a number, the
    // click does nothing at all: the listed number isn't even released.
    void projectIdsBelow1000DoNothing_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("rents");
        QTest::newRow("999") << "[999]低编号 - {价格}：0.50" << false;
        QTest::newRow("not a number") << "[abc]名称" << false;
        QTest::newRow("1000") << "[1000]边界 - {价格}：0.50" << true;
    }
    void projectIdsBelow1000DoNothing() {
        QFETCH(QString, item);
        QFETCH(bool, rents);
        h.rows()->appendRow({"1", "13800000001", "", "", "读取中", "", "", "1002"});
        h.chooseFavourite(item);
        h.rent(1);
        QCOMPARE(h.fixture->targets("/yh_sf/").size(), rents ? 1 : 0);
        QCOMPARE(h.fixture->targets("/yh_qh/").size(), rents ? 1 : 0);
        QVERIFY(h.messages().isEmpty() || rents);
        QVERIFY(h.controlsEnabled());
    }

    void placeholderFavouriteAsksToFavourite() {
        h.chooseFavourite(QStringLiteral("您未收藏任何项目"));
        h.rent(1);
        QCOMPARE(h.messages(), QStringList{QStringLiteral("请先收藏项目,再取手机号!")});
        QVERIFY(h.fixture->targets("/yh_qh/").isEmpty());
    }

    void negativeCountRentsNothingButReleases() {
        h.rows()->appendRow({"1", "13800000001", "", "", "读取中", "", "", "1002"});
        h.rent(-2);
        QCOMPARE(h.fixture->targets("/yh_sf/").size(), 1);
        QVERIFY(h.fixture->targets("/yh_qh/").isEmpty());
        QCOMPARE(h.rows()->rowCount(), 0);
        QCOMPARE(h.messages(), QStringList{renting::kRentCountMissing});  // said, not silently ignored
    }

    // Stopping a run lets the rent request in flight end by its answer: the number it rented is listed
    // before the caller hears that the run has ended, and no further rent goes out.
    void stopRentingLetsTheRentInFlightListItsNumber() {
        h.platform().setFault("/yh_qh/", sim::Delay{400});
        h.panel()->count->setText(QStringLiteral("5"));
        QTest::mouseClick(h.panel()->acquireButton, Qt::LeftButton);
        QTRY_COMPARE(h.fixture->targets("/yh_qh/").size(), 1);  // the platform has rented the number
        int rowsWhenStopped = -1;
        h.controller->stopRenting([&] { rowsWhenStopped = h.rows()->rowCount(); });
        QCOMPARE(rowsWhenStopped, -1);  // the answer is still on its way
        QTRY_COMPARE_WITH_TIMEOUT(rowsWhenStopped, 1, 10000);
        QVERIFY(testsupport::waitForWork());
        // Every workflow has ended: no rent of the stopped run can follow.
        QCOMPARE(h.fixture->targets("/yh_qh/").size(), 1);
        QCOMPARE(h.platform().rentals().size(), size_t(1));
        QCOMPARE(h.rows()->cell(0, col::kNumber), QString::fromStdString(h.platform().rentals()[0].phone));
        QVERIFY(h.controlsEnabled());
    }

    void stopRentingWithNoRunAnswersAtOnce() {
        bool stopped = false;
        // The callback has to run inside the call itself, as no event loop turns between it and
        // the check.
        h.controller->stopRenting([&] { stopped = true; });
        QVERIFY(stopped);
    }

    void specifiedNumberRentsThatNumber() {
        const QString phone = QString::fromStdString(h.platform().numberPool().at(5).phone);
        h.panel()->specifiedNumber->setText(phone);
        QTest::mouseClick(h.panel()->specifiedButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        // Comparing the list with its own first entry holds only for exactly one request: an empty
        // list would be compared with a list of one empty string. It also makes the [0] below
        // valid.
        QCOMPARE(h.fixture->targets("/yh_qh/"), QStringList{h.fixture->targets("/yh_qh/").value(0)});
        QVERIFY(h.fixture->targets("/yh_qh/")[0].endsWith("&id=1001&phone=" + phone));
        QCOMPARE(h.rows()->cell(0, col::kNumber), phone);
        QCOMPARE(h.panel()->specifiedNumber->text(), phone);  // kept on this path
    }

    // A number set into the box past its validator that would add a pair to the request is refused with
    // the format message: nothing is given back or rented.
    void specifiedNumberThatBendsTheRequestSendsNothing() {
        h.rows()->appendRow({"1", "13800000001", "", "", "读取中", "", "", "1002"});
        h.panel()->specifiedNumber->setText(QStringLiteral("1380&loop=2"));
        QTest::mouseClick(h.panel()->specifiedButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(h.controlsEnabled());
        QCOMPARE(h.messages(), QStringList{receive::kSpecifiedNumberMalformed});
        QVERIFY(h.fixture->targets("/yh_sf/").isEmpty());
        QVERIFY(h.fixture->targets("/yh_qh/").isEmpty());
        QCOMPARE(h.rows()->rowCount(), 1);
    }

    void specifiedNumberInUseOffersRelease_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK releases") << true;
        QTest::newRow("Cancel ignores") << false;
    }
    void specifiedNumberInUseOffersRelease() {
        QFETCH(bool, ok);
        script("0|号码已在使用中");
        h.panel()->specifiedNumber->setText(QStringLiteral("13811112222"));
        // The answer is queued before the click because the question comes up during the run, when
        // the test can't step in.
        ui::queueAnswer(ok ? ui::MsgAnswer::Ok : ui::MsgAnswer::Cancel);
        QTest::mouseClick(h.panel()->specifiedButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        const QList<ui::ShownMessage> shown = ui::shownMessages();
        QVERIFY(!shown.isEmpty());
        // The refusal text without its status field appears twice in the question and once as the
        // caption.
        QCOMPARE(shown[0].text,
                 QStringLiteral("号码已在使用中 >> \r\n号码已在使用中 >> \r\n确定=释放当前号码 | 取消=忽略"));
        QCOMPARE(shown[0].caption, QStringLiteral("号码已在使用中"));
        QCOMPARE(shown[0].buttons, ui::MsgButtons::OkCancel);
        const QStringList releases = h.fixture->targets("/yh_sf/");
        QCOMPARE(releases.size(), ok ? 1 : 0);
        if (ok) {
            QVERIFY(releases[0].endsWith("&id=1001&phone=13811112222"));
            QCOMPARE(shown.size(), 2);
            // The release reply without its status field, with the icon of its status.
            QVERIFY(shown[1].icon == ui::MsgIcon::Information || shown[1].icon == ui::MsgIcon::Warning);
            QVERIFY(!shown[1].text.startsWith(QStringLiteral("0|")) && !shown[1].text.startsWith(QStringLiteral("1|")));
            QVERIFY(shown[1].text.contains(QStringLiteral("释放")));
        }
    }

    // A release that got no answer is said to have failed, with the reason, instead of an empty box.
    void releaseOfNumberInUseWithoutAnswerSaysWhy() {
        script("0|号码已在使用中");
        // The fault is set for releases alone: the rent still gets its scripted refusal, and the
        // release that follows the OK runs into silence.
        h.platform().setFault("/yh_sf/", sim::NoAnswer{});
        h.panel()->specifiedNumber->setText(QStringLiteral("13811112222"));
        ui::queueAnswer(ui::MsgAnswer::Ok);
        QTest::mouseClick(h.panel()->specifiedButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        const QList<ui::ShownMessage> shown = ui::shownMessages();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[1].text.startsWith(QStringLiteral("请求失败：")), qPrintable(shown[1].text));
        QVERIFY(shown[1].text.size() > QStringLiteral("请求失败：").size());
    }

    void specifiedNumberOtherRefusalLosesItsZeroBars() {
        script("0|号码不存在");
        h.panel()->specifiedNumber->setText(QStringLiteral("13811112222"));
        QTest::mouseClick(h.panel()->specifiedButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(h.messages(), QStringList{QStringLiteral("号码不存在")});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Warning);
    }

    // An empty box ends the click before the release step and without a message, whereas a
    // malformed number gets one.
    void emptySpecifiedNumberDoesNothing() {
        h.rows()->appendRow({"1", "13800000001", "", "", "读取中", "", "", "1002"});
        QTest::mouseClick(h.panel()->specifiedButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QVERIFY(h.fixture->targets("/yh_sf/").isEmpty());
        QCOMPARE(h.rows()->rowCount(), 1);
        QVERIFY(h.messages().isEmpty());
        QVERIFY(h.controlsEnabled());
    }

    // The listed number may still be rented: its row stays, marked, and the run still comes back.
    void deadHostKeepsTheUnreleasedRowAndComesBack() {
        h.rows()->appendRow({"1", "13800000001", "", "", "读取中", "", "", "1002"});
        h.platform().setFault("*", sim::NoAnswer{});
        h.rent(2);
        QCOMPARE(h.rows()->rowCount(), 1);
        QCOMPARE(h.rows()->cell(0, col::kStatus), QStringLiteral("释放失败：连接中断，应答不完整"));
        // The first rent got no answer either: the run ends there and says that a number may be held.
        QCOMPARE(h.messages().size(), 1);
        QVERIFY(h.messages()[0].contains(QStringLiteral("未收到平台应答")));
        QCOMPARE(h.fixture->platform().requestsTo("/yh_qh/").size(), size_t(1));
        QVERIFY(h.controlsEnabled());
    }
};

// The tests use real widgets, so this main creates a QApplication. The moc include is needed
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(AcquisitionTest)
#include "acquisition_test.moc"
