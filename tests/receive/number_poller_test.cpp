#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <map>
#include <vector>

#include "app/session.h"
#include "kernel/clock.h"
#include "kernel/row_fetches.h"
#include "wait_for_work.h"
#include "net/text_routines.h"
#include "platform_fixture.h"
#include "receive/number_poller.h"
#include "receive/rental_list.h"
#include "run_to_end.h"
#include "test_clock.h"

// The poller as a core object: a list of rentals, the platform, and signals — no window at all.
class NumberPollerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::PlatformFixture> fixture;
    // Borrowed from the kernel, which owns the clock once setClock has taken it.
    kernel::TestClock* clock = nullptr;
    std::unique_ptr<receive::RentalList> list;
    std::unique_ptr<receive::NumberPoller> poller;

    // A number really rented on the platform for project 1001.
    QString rentOne(const kernel::PlatformAccess& access) {
        // A reply of the form 1|number gives the number, and any other first field gives an empty
        // string. value() returns an empty string for a missing field, so a short or empty reply
        // needs no check of its own.
        const QString reply = runToEnd(net::getText(
            access.url(net::Api::Rent,
                       {{"id", "1001"}, {"operator", ""}, {"region", ""}, {"card", ""}, {"loop", "1"}})));
        const QStringList fields = net::splitFields(reply, QStringLiteral("|"));
        return fields.value(0) == QLatin1String("1") ? fields.value(1) : QString();
    }

    receive::NumberPoller& startPoller(const kernel::PlatformAccess& access) {
        receive::ReceiveChannel channel;
        channel.rentals = list.get();
        channel.access = access;
        channel.serviceAddress = access.address(net::Service::Address107);
        channel.releasePath = QStringLiteral("/yh_sf/");
        channel.blacklistPath = QStringLiteral("/yh_lh/");
        channel.transport = [](QString url) { return net::getAnswer(std::move(url)); };
        receive::PollerSetup setup{
            channel, receive::channel1PollRules(access, access.address(net::Service::Address81)),
            access.address(net::Service::Address38123), fixture->storeDir()};
        poller = std::make_unique<receive::NumberPoller>(std::move(setup));
        poller->start();
        return *poller;
    }

    quint64 addWatched(const QString& number) {
        receive::Rental r;
        r.number = number;
        r.projectRef = QStringLiteral("1001");
        r.rentedAt = kernel::clock().now();
        return list->add(r);
    }
    // Waits until the poller has gone past every watched number once more: a number watched from now
    // on is asked twice, so a whole pass began after it came. What a pass would do has had its turn.
    void passesGoBy() {
        const QString marker = QStringLiteral("13999999999");
        const quint64 key = addWatched(marker);
        QTRY_VERIFY_WITH_TIMEOUT(fetchesByNumber()[marker.toStdString()].size() >= 2, 20000);
        QVERIFY(list->remove(key));
    }

private Q_SLOTS:
    void init() {
        // The plain pointer has to be fetched before the move, which leaves testClock empty.
        auto testClock = std::make_unique<kernel::TestClock>(50);
        clock = testClock.get();
        kernel::setClock(std::move(testClock));
        fixture = std::make_unique<testsupport::PlatformFixture>(true, -1);
        QVERIFY(fixture->started());
        fixture->fillSession();
        list = std::make_unique<receive::RentalList>();
    }
    void cleanup() {
        // The poller is stopped and destroyed first, then the remaining work ends, and after that
        // the list and the platform go. Resetting the list earlier would leave the poller with a
        // dangling pointer.
        if (poller) poller->stop();
        poller.reset();
        testsupport::waitForWork();
        list.reset();
        fixture.reset();
    }

    void countsFetchesThenTakesTheSmsAndCutsTheCode() {
        const kernel::PlatformAccess access = app::platformAccess();
        const QString number = rentOne(access);
        QVERIFY(!number.isEmpty());
        const quint64 key = addWatched(number);
        receive::NumberPoller& p = startPoller(access);
        // The spies are attached after the start, which loses nothing because no SMS has been
        // delivered yet.
        QSignalSpy sms(&p, &receive::NumberPoller::smsArrived);
        QSignalSpy codes(&p, &receive::NumberPoller::codeArrived);
        QTRY_VERIFY_WITH_TIMEOUT(list->find(key)->fetchCount >= 2, 10000);
        QCOMPARE(list->find(key)->state, receive::RentalState::Reading);
        QVERIFY(fixture->platform().deliverSmsNow(number.toStdString(), "您的验证码为482913，请勿泄露"));
        QTRY_COMPARE_WITH_TIMEOUT(codes.count(), 1, 10000);
        QCOMPARE(codes[0][0].toString(), number);
        QCOMPARE(codes[0][1].toString(), QStringLiteral("482913"));
        QCOMPARE(sms.count(), 1);
        QCOMPARE(sms[0][2].toString(), QStringLiteral("您的验证码为482913，请勿泄露"));
        // Polled because the signal and the change in the list needn't come in the same step.
        QTRY_COMPARE(list->find(key)->code, QStringLiteral("482913"));
        QCOMPARE(list->find(key)->state, receive::RentalState::Arrived);
        QCOMPARE(list->find(key)->statusText(), QStringLiteral("短信已达到"));
    }

    void aSilentNumberIsStoppedAndGivenBackOnceAfterTenMinutes() {
        const kernel::PlatformAccess access = app::platformAccess();
        const QString number = rentOne(access);
        const quint64 key = addWatched(number);
        startPoller(access);
        QTRY_VERIFY_WITH_TIMEOUT(list->find(key)->fetchCount >= 1, 10000);
        clock->advance(601);
        QTRY_COMPARE_WITH_TIMEOUT(list->find(key)->state, receive::RentalState::Stopped, 10000);
        QTRY_VERIFY(!list->find(key)->watched());
        QTRY_COMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), 1);
        passesGoBy();
        const QStringList releases = fixture->targets(QStringLiteral("/yh_sf/"));
        QCOMPARE(releases.size(), 1);
        QVERIFY(releases[0].endsWith(QStringLiteral("&id=1001&phone=") + number));
    }

    // The limit's give-back without an answer: the row shows "释放失败" (the number may still be rented),
    // and the list hears that the stopped number's give-back went unanswered.
    void aStopWhoseGiveBackGetsNoAnswerIsMarkedReleaseFailed() {
        const kernel::PlatformAccess access = app::platformAccess();
        const QString number = rentOne(access);
        const quint64 key = addWatched(number);
        QList<std::pair<receive::RentalState, bool>> heard;  // the given-back record's state, answered
        // Connected before the poller starts, so that no give-back can slip by unheard.
        connect(list.get(), &receive::RentalList::givenBack, this,
                [&heard](const receive::Rental& r, bool, bool answered) { heard.append({r.state, answered}); });
        startPoller(access);
        QTRY_VERIFY_WITH_TIMEOUT(list->find(key)->fetchCount >= 1, 10000);
        fixture->platform().setFault("/yh_sf/", sim::NoAnswer{}, 1);
        clock->advance(601);
        QTRY_COMPARE_WITH_TIMEOUT(list->find(key)->state, receive::RentalState::ReleaseFailed, 30000);
        QCOMPARE(heard.size(), 1);
        // The signal carries the record as it was when stopped, while the row itself ends as
        // ReleaseFailed; the false says that no answer came.
        QVERIFY(heard[0] == std::make_pair(receive::RentalState::Stopped, false));
        QCOMPARE(fixture->platform().rentals().size(), size_t(1));
    }

    // The fetch times of every number, by number, from the platform's log.
    std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> fetchesByNumber() {
        std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> byNumber;
        for (const auto& r : fixture->platform().requestsTo("/yh_qm/"))
            byNumber[r.target.substr(r.target.rfind('=') + 1)].push_back(r.time);
        return byNumber;
    }

    // The fetches are not waited for one by one: while the first answer is ten minutes away, every
    // number is asked, each once.
    void aHangingAnswerHoldsNoOtherNumber() {
        const kernel::PlatformAccess access = app::platformAccess();
        for (int i = 0; i < 6; ++i) addWatched(QStringLiteral("1390000000%1").arg(i));
        fixture->platform().setFault("/yh_qm/", sim::Delay{600000});
        startPoller(access);
        QTRY_VERIFY_WITH_TIMEOUT(fetchesByNumber().size() == 6, 60000);
        // A number added now is asked in a later pass, which has gone past the six first.
        addWatched(QStringLiteral("13900000006"));
        QTRY_VERIFY_WITH_TIMEOUT(fetchesByNumber().size() == 7, 60000);
        for (const auto& [number, times] : fetchesByNumber()) QCOMPARE(int(times.size()), 1);
    }

    // Every answer takes 1.2 s: a number is asked again only after its answer came.
    void aNumberIsAskedAgainOnlyAfterItsAnswer() {
        const kernel::PlatformAccess access = app::platformAccess();
        for (int i = 0; i < 6; ++i) addWatched(QStringLiteral("1390000000%1").arg(i));
        fixture->platform().setFault("/yh_qm/", sim::Delay{1200});
        startPoller(access);
        QTRY_VERIFY_WITH_TIMEOUT(fetchesByNumber().size() == 6, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(fetchesByNumber().begin()->second.size() >= 3, 60000);
        for (const auto& [number, times] : fetchesByNumber())
            for (size_t i = 1; i < times.size(); ++i)
                QVERIFY2(times[i] - times[i - 1] >= std::chrono::milliseconds(1150), number.c_str());
    }

    // With every answer hanging, no more than the bound of fetches is out at once.
    void fetchesInFlightAreBounded() {
        const kernel::PlatformAccess access = app::platformAccess();
        for (int i = 0; i < kernel::kMaxFetchesInFlight + 8; ++i) addWatched(QStringLiteral("139100%1").arg(i, 5, 10, QLatin1Char('0')));
        fixture->platform().setFault("/yh_qm/", sim::Delay{3000});
        startPoller(access);
        QTRY_COMPARE_WITH_TIMEOUT(int(fetchesByNumber().size()), kernel::kMaxFetchesInFlight, 5000);
        // Many passes of the poller (its pauses through the test clock), still short of the first
        // answer; every fetch hangs, so no pass leaves a mark to wait for (reason for this fixed wait).
        QTest::qWait(1000);
        QCOMPARE(int(fetchesByNumber().size()), kernel::kMaxFetchesInFlight);
        // As the first answers come, the rest are asked.
        QTRY_COMPARE_WITH_TIMEOUT(int(fetchesByNumber().size()), kernel::kMaxFetchesInFlight + 8, 10000);
    }

    // A code that arrives after the ten minutes but before the number went back is still taken: the
    // number is asked once more, and its SMS keeps it from the give-back.
    void theTenMinuteStopAsksOnceMoreFirst() {
        const kernel::PlatformAccess access = app::platformAccess();
        const QString number = rentOne(access);
        const quint64 key = addWatched(number);
        fixture->platform().setFault("/yh_qm/", sim::Delay{600});
        startPoller(access);
        QTRY_VERIFY_WITH_TIMEOUT(list->find(key)->fetchCount >= 1, 10000);
        clock->advance(601);
        QVERIFY(fixture->platform().deliverSmsNow(number.toStdString(), "您的验证码为271828"));
        QTRY_COMPARE_WITH_TIMEOUT(list->find(key)->state, receive::RentalState::Arrived, 10000);
        QCOMPARE(list->find(key)->code, QStringLiteral("271828"));
        passesGoBy();
        QVERIFY(fixture->targets(QStringLiteral("/yh_sf/")).isEmpty());
    }

    void aRecordRemovedMeanwhileIsLeftAlone() {
        const kernel::PlatformAccess access = app::platformAccess();
        const QString number = rentOne(access);
        const quint64 key = addWatched(number);
        receive::NumberPoller& p = startPoller(access);
        QSignalSpy codes(&p, &receive::NumberPoller::codeArrived);
        QTRY_VERIFY_WITH_TIMEOUT(list->find(key)->fetchCount >= 1, 10000);
        QVERIFY(list->remove(key));
        QVERIFY(fixture->platform().deliverSmsNow(number.toStdString()));
        passesGoBy();
        QCOMPARE(codes.count(), 0);
        QCOMPARE(list->count(), 0);
    }
};

QTEST_MAIN(NumberPollerTest)
#include "number_poller_test.moc"
