#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRandomGenerator>

#include "channel1_harness.h"
#include "net/text_routines.h"
#include "receive/extraction_rules.h"
#include "receive/rent_wire.h"
#include "sim/platform.h"

namespace col = receive::rentalColumn;

// The channel-1 SMS poller against the simulated platform; SMS arrive when a test delivers them.
class PollerTest : public QObject {
    Q_OBJECT
    Channel1Harness h;

    QString number(int row) const { return h.rows()->cell(row, col::kNumber); }
    QString status(int row) const { return h.rows()->cell(row, col::kStatus); }
    int fetchesOf(const QString& phone) const { return h.targetsFor("/yh_qm/", phone).size(); }
    void deliver(const QString& phone, const QString& text = {}) {
        QVERIFY(h.platform().deliverSmsNow(
            phone.toStdString(), text.isEmpty() ? std::nullopt : std::optional(text.toStdString())));
    }
    // Lets the poller run for about `passes` passes of a short list. Used where no number is left that
    // a pass would ask (stopped or arrived): a pass then leaves no mark to wait for, and its pause goes
    // through the test clock, a fiftieth of the client's (reason for this fixed wait).
    void runPasses(int passes) { QTest::qWait(passes * 60); }
    // Waits for `passes` more passes, counted on a number that is still being asked.
    void passesGoBy(int passes, const QString& askedPhone) {
        const int before = fetchesOf(askedPhone);
        QTRY_VERIFY_WITH_TIMEOUT(fetchesOf(askedPhone) >= before + passes, 20000);
    }

private Q_SLOTS:
    void init() { QVERIFY(h.setUp()); }
    void cleanup() { h.tearDown(); }

    void fetchesAreCountedInTheStatus() {
        h.rent(1);
        h.controller->startPoller();
        QTRY_VERIFY_WITH_TIMEOUT(fetchesOf(number(0)) >= 5, 10000);
        // Read while the poller runs: a stop can fall between a fetch being counted and its request
        // reaching the platform, so the two figures are compared between fetches, not after the stop.
        QTRY_COMPARE_WITH_TIMEOUT(status(0), QString::number(fetchesOf(number(0))) + QStringLiteral(":次读取中"),
                                  10000);
        h.controller->stopBackground();
        QVERIFY(h.fixture->targets("/yh_qm/")[0].endsWith(
            "/yh_qm/username=demo01&password=demo123&id=1001&phone=" + number(0)));
        // The platform's last-code time, shown with "-" and ":".
        QVERIFY(h.rows()->cell(0, col::kLastCodeTime).contains(QLatin1Char('-')));
        QVERIFY(!h.rows()->cell(0, col::kLastCodeTime).contains(QStringLiteral("年")));
    }

    // An SMS of 3 MiB: its code is cut out, the row keeps the whole text, the log box shows its start.
    void aHugeSmsIsShownCutAndKeptWhole() {
        h.rent(1);
        h.controller->startPoller();
        const QString sms = QStringLiteral("您的验证码为654321，") + QString(3 * 1024 * 1024, QLatin1Char('x'));
        deliver(number(0), sms);
        QTRY_COMPARE_WITH_TIMEOUT(h.rows()->cell(0, col::kCode), QStringLiteral("654321"), 10000);
        h.controller->stopBackground();
        QCOMPARE(h.rows()->cell(0, col::kSms).size(), sms.size());
        const QString log = h.panel()->smsLog->toPlainText();
        QVERIFY2(log.size() < net::kShownTextChars + 40, qPrintable(QString::number(log.size())));
        QVERIFY(log.startsWith(QStringLiteral("已取回短信[") + number(0) + QStringLiteral("]您的验证码为654321，xxx")));
        QVERIFY(log.contains(QChar(0x2026)));
    }

    void codeLandsInItsOwnRow() {
        h.rent(3);
        QCOMPARE(h.rows()->rowCount(), 3);
        h.controller->startPoller();
        deliver(number(1), QStringLiteral("您的验证码为654321，请在5分钟内使用"));
        QTRY_COMPARE_WITH_TIMEOUT(h.rows()->cell(1, col::kCode), QStringLiteral("654321"), 10000);
        QCOMPARE(status(1), QStringLiteral("短信已达到"));
        QCOMPARE(h.rows()->cell(1, col::kSms), QStringLiteral("您的验证码为654321，请在5分钟内使用"));
        QCOMPARE(h.panel()->smsLog->toPlainText(),
                 QStringLiteral("已取回短信[") + number(1) +
                     QStringLiteral("]您的验证码为654321，请在5分钟内使用\n"));
        for (int other : {0, 2}) {
            QVERIFY(h.rows()->cell(other, col::kSms).isEmpty());
            QVERIFY(status(other).endsWith(QStringLiteral("读取中")));
        }
        // Once the SMS is in, the number is no longer fetched.
        const int fetched = fetchesOf(number(1));
        passesGoBy(5, number(0));
        QCOMPARE(fetchesOf(number(1)), fetched);
    }

    void storedRulesAreReadForEachSms() {
        receive::writeStoredRules(h.fixture->storeDir(), QStringLiteral("甲#c-乙#c+码为#c-，请#c+"));
        h.rent(1);
        h.controller->startPoller();
        deliver(number(0), QStringLiteral("【项目8】您的验证码为123456，请在5分钟内使用"));
        QTRY_COMPARE_WITH_TIMEOUT(h.rows()->cell(0, col::kCode), QStringLiteral("123456"), 10000);
    }

    void silentNumberStopsAfterTenMinutesWithOneRelease() {
        h.rent(1);
        const QString phone = number(0);
        h.controller->startPoller();
        QTRY_VERIFY_WITH_TIMEOUT(fetchesOf(phone) >= 2, 10000);
        QVERIFY(h.targetsFor("/yh_sf/", phone).isEmpty());
        h.clock->advance(601);
        QTRY_COMPARE_WITH_TIMEOUT(status(0), QStringLiteral("已停止获取10分钟内未取到短信"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(h.rows()->cell(0, col::kRentedAt).isEmpty(), 10000);
        const int fetched = fetchesOf(phone);
        runPasses(6);
        QCOMPARE(h.targetsFor("/yh_sf/", phone).size(), 1);
        QVERIFY(h.targetsFor("/yh_sf/", phone)[0].endsWith("&id=1001&phone=" + phone));
        QCOMPARE(fetchesOf(phone), fetched);
        QCOMPARE(status(0), QStringLiteral("已停止获取10分钟内未取到短信"));
    }

    void smsAfterNineMinutesIsNeverStopped() {
        h.rent(1);
        const QString phone = number(0);
        h.controller->startPoller();
        h.clock->advance(540);
        deliver(phone);
        QTRY_COMPARE_WITH_TIMEOUT(status(0), QStringLiteral("短信已达到"), 10000);
        h.clock->advance(120);
        runPasses(6);
        QCOMPARE(status(0), QStringLiteral("短信已达到"));
        QVERIFY(h.targetsFor("/yh_sf/", phone).isEmpty());
        QVERIFY(!h.rows()->cell(0, col::kRentedAt).isEmpty());
    }

    void multipleReceiveRentsTheNumberAgain() {
        h.panel()->multipleReceive->setChecked(true);
        h.panel()->smsLog->setPlainText(QStringLiteral("旧行\n"));
        h.rent(1);
        const QString phone = number(0);
        const QString firstTime = h.rows()->cell(0, col::kRentedAt);
        h.controller->startPoller();
        h.clock->advance(30);  // the fresh time must differ from the first one
        deliver(phone, QStringLiteral("验证码778899"));
        QTRY_VERIFY_WITH_TIMEOUT(
            h.panel()->smsLog->toPlainText().contains(QStringLiteral("第:1个已取回短信[") + phone +
                                                      QStringLiteral("]验证码778899")),
            10000);
        QVERIFY(h.panel()->smsLog->toPlainText().startsWith(QStringLiteral("旧行")));
        QTRY_VERIFY_WITH_TIMEOUT(h.targetsFor("/yh_qh/", phone).size() == 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(h.rows()->cell(0, col::kSms).isEmpty(), 10000);
        QVERIFY(status(0).endsWith(QStringLiteral("读取中")));
        QCOMPARE(number(0), phone);
        QVERIFY(h.rows()->cell(0, col::kRentedAt) != firstTime);
        QCOMPARE(h.targetsFor("/yh_sf/", phone).size(), 1);  // given back once before renting again
        // The second SMS arrives in the same row and is appended to the log.
        deliver(phone, QStringLiteral("验证码112233"));
        QTRY_VERIFY_WITH_TIMEOUT(h.panel()->smsLog->toPlainText().contains(QStringLiteral("]验证码112233")),
                                 10000);
    }

    void failedReuseMarksTheRow() {
        h.panel()->multipleReceive->setChecked(true);
        h.rent(1);
        const QString phone = number(0);
        // Every rent-again gets an empty answer.
        h.platform().setFault("/yh_qh/", sim::NoAnswer{});
        h.controller->startPoller();
        deliver(phone);
        QTRY_COMPARE_WITH_TIMEOUT(status(0), QStringLiteral("号码再次使用失败"), 20000);
        QVERIFY(h.rows()->cell(0, col::kRentedAt).isEmpty());
    }

    // Rows vanish and SMS arrive while the poller walks the list: every SMS stays beside its own number.
    void rowsDeletedWhileThePollerRuns() {
        h.rent(8);
        QCOMPARE(h.rows()->rowCount(), 8);
        QStringList phones = h.rows()->columnTexts(col::kNumber);
        h.controller->startPoller();
        auto* rng = QRandomGenerator::global();
        for (int round = 0; round < 6 && h.rows()->rowCount() > 1; ++round) {
            const QString phone = phones.takeAt(static_cast<int>(rng->bounded(phones.size())));
            deliver(phone, QStringLiteral("验证码") + phone.right(6) + QStringLiteral("，号码") + phone);
            // Lets the poller walk the list between the SMS and the removal: an interleaving, not a wait
            // for a result (reason for this fixed wait).
            QTest::qWait(25);
            h.rows()->removeRowAt(static_cast<int>(rng->bounded(h.rows()->rowCount())));
        }
        for (const QString& phone : phones)
            deliver(phone, QStringLiteral("验证码") + phone.right(6) + QStringLiteral("，号码") + phone);
        auto allArrived = [&] {
            for (int r = 0; r < h.rows()->rowCount(); ++r)
                if (status(r) != QStringLiteral("短信已达到")) return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allArrived(), 10000);
        h.controller->stopBackground();
        QVERIFY(h.rows()->rowCount() >= 2);
        for (int r = 0; r < h.rows()->rowCount(); ++r) {
            const QString sms = h.rows()->cell(r, col::kSms);
            if (sms.isEmpty()) continue;
            QVERIFY2(sms.contains(number(r)), qPrintable(sms + " in the row of " + number(r)));
            QCOMPARE(h.rows()->cell(r, col::kCode), number(r).right(6));
        }
    }

    void locationsBecomeUnknown() {
        h.rows()->appendRow({"1", "13800000001", "", "", "短信已达到", "", "", "1002"});
        h.rows()->appendRow({"2", "", "", "", "", "", "", ""});
        h.controller->startLocationFiller();
        QTRY_COMPARE_WITH_TIMEOUT(h.rows()->cell(0, col::kLocation), QStringLiteral("未知"), 5000);
        QVERIFY(h.rows()->cell(1, col::kLocation).isEmpty());
    }
};

QTEST_MAIN(PollerTest)
#include "poller_test.moc"
