#include <QtTest>

#include "renting/spending_guard.h"

using namespace renting;
using Kind = SpendingVerdict::Kind;

Q_DECLARE_METATYPE(renting::SpendingLimits)
Q_DECLARE_METATYPE(renting::SpendingFigures)

namespace {
const QDate kToday(2026, 12, 4);
QDateTime at(int hour, int minute = 0) {
    return {kToday, QTime(hour, minute)};
}
RentOrder byUser(const QDateTime& orderedAt) {
    return {orderedAt, true};
}
const RentOrder kRentAgain{QDateTime(), false};
}  // namespace

// The decision before each rent request, from the limits and the figures.
class SpendingGuardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data() {
        QTest::addColumn<SpendingLimits>("limits");
        QTest::addColumn<SpendingFigures>("figures");
        QTest::addColumn<QString>("refusal");
        const SpendingFigures busy{50, 7, 100};
        QTest::newRow("no limit at all") << SpendingLimits{} << busy << "";
        QTest::newRow("one below the daily limit") << SpendingLimits{50, 0, 0} << SpendingFigures{49, 0, {}} << "";
        QTest::newRow("the daily limit reached")
            << SpendingLimits{50, 0, 0} << SpendingFigures{50, 0, {}} << "已达到消费保护：今日已取号50个（上限50）。";
        QTest::newRow("misses below their limit") << SpendingLimits{0, 5, 0} << SpendingFigures{0, 4, {}} << "";
        QTest::newRow("misses at their limit")
            << SpendingLimits{0, 5, 0} << SpendingFigures{0, 5, {}}
            << "已达到消费保护：已连续5个号码未收到短信（上限5）。";
        QTest::newRow("the balance at the floor") << SpendingLimits{0, 0, 2000} << SpendingFigures{0, 0, 2000} << "";
        QTest::newRow("the balance below the floor")
            << SpendingLimits{0, 0, 2000} << SpendingFigures{0, 0, 1999} << "已达到消费保护：余额19.99元，低于20元。";
        QTest::newRow("no balance seen yet") << SpendingLimits{0, 0, 2000} << SpendingFigures{0, 0, {}} << "";
        QTest::newRow("the daily limit is named first")
            << SpendingLimits{50, 5, 2000} << SpendingFigures{60, 9, 0} << "已达到消费保护：今日已取号60个（上限50）。";
    }
    void refusals() {
        QFETCH(SpendingLimits, limits);
        QFETCH(SpendingFigures, figures);
        QTEST(spendingRefusal(limits, figures), "refusal");
    }

    void statusTexts() {
        QCOMPARE(spendingStatusText({}, {12, 0, 100}), QString());
        QCOMPARE(spendingStatusText({50, 0, 0}, {12, 3, 100}), QStringLiteral("消费保护：今日 12/50"));
        QCOMPARE(spendingStatusText({0, 5, 0}, {12, 3, 100}), QStringLiteral("消费保护：今日 12，连续未回码 3/5"));
        QCOMPARE(spendingStatusText({50, 0, 2000}, {12, 0, 100}),
                 QStringLiteral("消费保护：今日 12/50，余额低于20元，已停止取号"));
    }

    // Each request is counted as it is written down and then judged; one held back or answered without a
    // number is uncounted.
    void todaysCountReachesTheLimitAndStartsAnewTomorrow() {
        SpendingGuard guard;
        guard.setLimits({3, 0, 0});
        guard.seed(kToday, 1, 0);  // one rented earlier today
        const auto request = [&](const QDateTime& now) {
            guard.rentCounted(now.date());
            const SpendingVerdict verdict = guard.judge(byUser(now), now);
            if (verdict.kind != Kind::Go) guard.rentUncounted(now.date());
            return verdict;
        };
        QCOMPARE(request(at(9)).kind, Kind::Go);
        QCOMPARE(request(at(9, 1)).kind, Kind::Go);
        const SpendingVerdict full = request(at(9, 2));
        QCOMPARE(full.kind, Kind::Refuse);
        QCOMPARE(full.text, QStringLiteral("已达到消费保护：今日已取号3个（上限3）。"));
        QCOMPARE(guard.figures(kToday).rentedToday, 3);
        // Asked before it is written down, the same request is judged the same.
        QCOMPARE(guard.judge({at(9, 2), true, false}, at(9, 2)).text, full.text);
        // A request answered without a number rented nothing.
        guard.rentUncounted(kToday);
        QCOMPARE(request(at(9, 3)).kind, Kind::Go);
        QCOMPARE(request(at(9, 4)).kind, Kind::Refuse);
        const QDateTime tomorrow(kToday.addDays(1), QTime(0, 0, 1));
        QCOMPARE(request(tomorrow).kind, Kind::Go);
        QCOMPARE(guard.figures(tomorrow.date()).rentedToday, 1);
    }

    void heldBackRequestsAreHeard() {
        SpendingGuard guard;
        QList<QPair<int, QString>> heard;
        guard.onHeldBack([&](int panel, const QString& text) { heard.append({panel, text}); });
        guard.tellHeldBack(2, QStringLiteral("已达到消费保护"));
        QCOMPARE(heard, (QList<QPair<int, QString>>{{2, QStringLiteral("已达到消费保护")}}));
    }

    void aSeedOfAnotherDayCountsNothing() {
        SpendingGuard guard;
        guard.rentCounted(kToday);
        guard.seed(kToday.addDays(-1), 40, 0);
        QCOMPARE(guard.figures(kToday).rentedToday, 1);
    }

    // The misses in a row stop the runs under way; a run started after the stop asks first, and going on
    // starts the count anew. The poller's rent-again cannot ask and is refused.
    void missesStopRentingUntilTheUserGoesOn() {
        SpendingGuard guard;
        guard.setLimits({0, 3, 0});
        const RentOrder running = byUser(at(9));
        guard.rentalMissed(at(9, 10));
        guard.rentalMissed(at(9, 11));
        QCOMPARE(guard.judge(running, at(9, 11)).kind, Kind::Go);
        guard.rentalMissed(at(9, 12));
        const SpendingVerdict stopped = guard.judge(running, at(9, 12));
        QCOMPARE(stopped.kind, Kind::Refuse);
        QCOMPARE(stopped.text, QStringLiteral("已达到消费保护：已连续3个号码未收到短信（上限3）。"));
        QCOMPARE(guard.judge(kRentAgain, at(9, 13)).kind, Kind::Refuse);
        const SpendingVerdict next = guard.judge(byUser(at(9, 13)), at(9, 13));
        QCOMPARE(next.kind, Kind::Ask);
        QCOMPARE(next.text, QStringLiteral("已连续3个号码未收到短信，仍要继续取号吗？"));
        guard.goOnDespiteMisses(at(9, 13));
        QCOMPARE(guard.wentOnAt(), at(9, 13));
        QCOMPARE(guard.judge(running, at(9, 13)).kind, Kind::Go);
        QCOMPARE(guard.figures(kToday).misses, 0);
    }

    void anSmsEndsTheMissesInARow() {
        SpendingGuard guard;
        guard.setLimits({0, 2, 0});
        guard.seed(kToday, 0, 1);
        guard.smsArrived();
        guard.rentalMissed(at(10));
        QCOMPARE(guard.judge(byUser(at(9)), at(10)).kind, Kind::Go);
        guard.rentalMissed(at(10, 1));
        QCOMPARE(guard.judge(byUser(at(9)), at(10, 1)).kind, Kind::Refuse);
    }

    void missesLeftByAnEarlierRunStopTheFirstRun() {
        SpendingGuard guard;
        guard.setLimits({0, 2, 0});
        const QDateTime login = QDateTime::currentDateTime();
        guard.seed(kToday, 0, 2);
        QCOMPARE(guard.judge(byUser(login.addSecs(5)), login.addSecs(5)).kind, Kind::Ask);
        QCOMPARE(guard.judge(kRentAgain, login.addSecs(5)).kind, Kind::Refuse);
    }

    void aLowerLimitStopsAtOnce() {
        SpendingGuard guard;
        guard.setLimits({0, 5, 0});
        for (int i = 0; i < 3; ++i) guard.rentalMissed(at(9, i));
        QCOMPARE(guard.judge(byUser(at(8)), at(9, 5)).kind, Kind::Go);
        guard.setLimits({0, 3, 0});
        QCOMPARE(guard.judge(byUser(at(8)), at(9, 5)).kind, Kind::Refuse);
        guard.setLimits({0, 0, 0});
        QCOMPARE(guard.judge(byUser(at(8)), at(9, 5)).kind, Kind::Go);
    }

    void theLowBalanceNoticeIsDueOnceUntilTheBalanceRose() {
        SpendingGuard guard;
        guard.setLimits({0, 0, 2000});
        QVERIFY(!guard.setBalance(2500));
        QVERIFY(guard.setBalance(1500));
        QCOMPARE(guard.judge(byUser(at(9)), at(9)).text, QStringLiteral("已达到消费保护：余额15.00元，低于20元。"));
        QVERIFY(!guard.setBalance(1400));
        QVERIFY(!guard.setBalance(std::nullopt));  // an answer without a balance says nothing new
        QVERIFY(!guard.setBalance(1300));
        QVERIFY(!guard.setBalance(2000));
        QCOMPARE(guard.judge(byUser(at(9)), at(9)).kind, Kind::Go);
        QVERIFY(guard.setBalance(1999));
        QCOMPARE(lowBalanceNotice(1999, 2000), QStringLiteral("余额19.99元，低于消费保护设定的20元，已停止取号。"));
    }

    void everyChangeIsHeard() {
        SpendingGuard guard;
        int heard = 0;
        guard.onChange([&] { ++heard; });
        guard.setLimits({1, 0, 0});
        guard.rentCounted(kToday);
        guard.rentUncounted(kToday);
        guard.rentalMissed(at(9));
        guard.smsArrived();
        guard.setBalance(100);
        QCOMPARE(heard, 6);
    }
};

QTEST_APPLESS_MAIN(SpendingGuardTest)
#include "spending_guard_test.moc"
