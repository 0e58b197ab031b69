#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "renting/rental_recorder.h"
#include "send/send_give_back.h"
#include "journal/journal_file.h"
#include "journal/rental_journal.h"
#include "journal_test_support.h"
#include "wait_for_work.h"
#include "net/http_request.h"
#include "receive/receive_channel.h"
#include "receive/rental_list.h"
#include "run_to_end.h"
#include "send/send_list.h"

using journal::RentalState;
using journaltest::await;

namespace {
// A give-back request that answers at once with `answer`.
kernel::Work<net::TextAnswer> answerWith(net::TextAnswer answer) {
    co_return answer;
}
}  // namespace

// The recorder between the lists and the journal: what each row change writes, and what a login after
// a crash does with the rentals left open.
class RentalRecorderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<journal::RentalJournal> journal;
    std::unique_ptr<receive::RentalList> list;
    receive::ReceiveChannel channel;
    QStringList requested;  // every give-back URL the channel sent
    QString reply = QStringLiteral("1");

    std::unique_ptr<renting::RentalRecorder> attached() {
        auto recorder =
            std::make_unique<renting::RentalRecorder>(journal.get(), QStringLiteral("demo01"), nullptr);
        recorder->follow(channel.rentals.data(), channel.panel, receive::journalFollowing(channel));  // channel 1
        return recorder;
    }

    quint64 rent(const QString& number, const QDateTime& at = QDateTime::currentDateTime()) {
        receive::Rental r;
        r.number = number;
        r.projectRef = QStringLiteral("1001");
        r.rentedAt = at;
        return list->add(r);
    }

    QString keyOf(quint64 key) const { return list->find(key)->journalKey; }

    // The state recorded for `key`, read from the file once the journal is closed.
    QString stateOf(const QString& key) {
        journal.reset();
        journaltest::closed(dir->path());
        return journaltest::probe(dir->filePath(journal::kJournalFileName),
                                  QStringLiteral("SELECT state FROM rentals WHERE key = '%1'").arg(key))
            .toString();
    }

    void giveBack(quint64 key, renting::GiveBack kind, bool answered) {
        reply = answered ? QStringLiteral("1") : QString();
        QVERIFY(runToEnd(channel.giveBack(kind, *list->find(key))));
        QCoreApplication::processEvents();  // the outcome is posted, as from a worker
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        journal = std::make_unique<journal::RentalJournal>(dir->path());
        list = std::make_unique<receive::RentalList>();
        requested.clear();
        channel = receive::ReceiveChannel{};
        channel.rentals = list.get();
        channel.serviceAddress = QStringLiteral("http://127.0.0.1:1");
        channel.releasePath = QStringLiteral("/yh_sf/");
        channel.blacklistPath = QStringLiteral("/yh_lh/");
        channel.transport = [this](QString url) {
            requested << url;
            // An empty reply stands for a request that got no answer at all.
            return answerWith(net::TextAnswer{reply, !reply.isEmpty(), net::TransferFailure::None});
        };
    }
    void cleanup() {
        testsupport::waitForWork();
        journal.reset();
        list.reset();
    }

    void rowsAreWrittenWithEveryOutcome() {
        auto recorder = attached();
        const quint64 coded = rent(QStringLiteral("13800000001"));
        const quint64 released = rent(QStringLiteral("13800000002"));
        const quint64 blacklisted = rent(QStringLiteral("13800000003"));
        const quint64 unanswered = rent(QStringLiteral("13800000004"));
        for (quint64 k : {coded, released, blacklisted, unanswered}) QVERIFY(!keyOf(k).isEmpty());

        list->update(coded, [](receive::Rental& r) {
            r.state = receive::RentalState::Arrived;
            r.code = QStringLiteral("654321");
            r.sms = QStringLiteral("验证码654321");
        });
        giveBack(released, renting::GiveBack::Release, true);
        giveBack(blacklisted, renting::GiveBack::Blacklist, true);
        giveBack(unanswered, renting::GiveBack::Release, false);
        const QString releasedKey = keyOf(released), blacklistedKey = keyOf(blacklisted);
        for (quint64 k : {released, blacklisted, unanswered}) list->remove(k);

        // Still held: the coded number, and the one whose give-back got no answer.
        const QList<journal::JournalEntry> open = await(journal->openRentals(QStringLiteral("demo01")));
        QCOMPARE(open.size(), 2);
        QCOMPARE(open[0].number, QStringLiteral("13800000001"));
        QCOMPARE(open[0].state, RentalState::CodeArrived);
        QCOMPARE(open[0].code, QStringLiteral("654321"));
        QCOMPARE(open[0].project, QStringLiteral("1001"));
        QCOMPARE(open[1].number, QStringLiteral("13800000004"));
        QCOMPARE(open[1].state, RentalState::ReleaseFailed);
        QCOMPARE(stateOf(blacklistedKey), QStringLiteral("blacklisted"));
        QCOMPARE(stateOf(releasedKey), QStringLiteral("released"));
    }

    void stoppedNumberStaysTimedOutAfterItsGiveBack() {
        auto recorder = attached();
        const quint64 k = rent(QStringLiteral("13800000005"));
        list->update(k, [](receive::Rental& r) { r.state = receive::RentalState::Stopped; });
        giveBack(k, renting::GiveBack::Release, true);
        list->update(k, [](receive::Rental& r) { r.rentedAt = QDateTime(); });
        QCOMPARE(stateOf(keyOf(k)), QStringLiteral("timed-out"));
    }

    void numberRentedAgainInPlaceIsANewRental() {
        auto recorder = attached();
        const QDateTime first = QDateTime::currentDateTime().addSecs(-30);
        const quint64 k = rent(QStringLiteral("13800000006"), first);
        const QString firstKey = keyOf(k);
        list->update(k, [](receive::Rental& r) {
            r.state = receive::RentalState::Arrived;
            r.code = QStringLiteral("111111");
        });
        giveBack(k, renting::GiveBack::Release, true);
        list->update(k, [](receive::Rental& r) {
            r.state = receive::RentalState::Reading;
            r.code.clear();
            r.rentedAt = QDateTime::currentDateTime();
        });
        QVERIFY(keyOf(k) != firstKey);
        const QList<journal::JournalEntry> open = await(journal->openRentals(QStringLiteral("demo01")));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0].key, keyOf(k));
        QCOMPARE(open[0].state, RentalState::Watching);
        QCOMPARE(stateOf(firstKey), QStringLiteral("released"));
    }

    void sendRowsFollowTheirSubmissionAndGiveBack() {
        renting::RentalRecorder recorder(journal.get(), QStringLiteral("demo01"), nullptr);
        sending::SendList sends;
        recorder.follow(&sends, journal::kSendPanel, sending::journalFollowing(&sends, kernel::PlatformAccess{}));
        const quint64 submitted = sends.add(sending::rentedRecord(
            QStringLiteral("13900000001"), QStringLiteral("3001"), QDateTime::currentDateTime()));
        const quint64 given = sends.add(sending::rentedRecord(
            QStringLiteral("13900000002"), QStringLiteral("3001"), QDateTime::currentDateTime()));
        sends.update(submitted, [](sending::SendRecord& r) { r.state = sending::kStateSubmitted; });
        Q_EMIT sends.givenBack(*sends.find(given), false, true);
        sends.remove(given);
        const QList<journal::JournalEntry> open = await(journal->openRentals(QStringLiteral("demo01")));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0].number, QStringLiteral("13900000001"));
        QCOMPARE(open[0].channel, journal::kSendPanel);
        QCOMPARE(open[0].state, RentalState::Submitted);
    }

    void loginResumesYoungRentalsAndGivesBackTheRest() {
        const QDateTime now = QDateTime::currentDateTime();
        auto entry = [](const QString& number, const QDateTime& at, RentalState state = RentalState::Watching,
                        int ch = 1, const QString& user = QStringLiteral("demo01")) {
            journal::JournalEntry e = journaltest::rental(number, at, QStringLiteral("1001"), ch, user);
            e.state = state;
            return e;
        };
        const journal::JournalEntry young = entry(QStringLiteral("13700000001"), now.addSecs(-60));
        for (const journal::JournalEntry& e :
             {young, entry(QStringLiteral("13700000002"), now.addSecs(-900)),
              entry(QStringLiteral("13700000003"), now.addSecs(-30), RentalState::ReleaseFailed),
              entry(QStringLiteral("13700000004"), now.addSecs(3600)),
              entry(QStringLiteral("13700000005"), now.addSecs(-60), RentalState::Watching, 1,
                    QStringLiteral("other")),
              entry(QStringLiteral("13700000006"), now.addSecs(-900), RentalState::Watching, 2),
              entry(QStringLiteral("13700000007"), now.addSecs(-900), RentalState::Released)})
            journal->recordRented(e);

        auto recorder = attached();
        QSignalSpy recovered(recorder.get(), &renting::RentalRecorder::recovered);
        recorder->recover();
        recorder->recover();  // a second activation changes nothing
        QVERIFY(recovered.wait(5000));
        QCOMPARE(recovered.first().first().toString(),
                 QStringLiteral("上次退出时仍在使用的号码：通道1 继续接收1个、释放3个"));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->at(0).number, young.number);
        QCOMPARE(list->at(0).journalKey, young.key);
        QCOMPARE(list->at(0).rentedAt.toSecsSinceEpoch(), young.rentedAt.toSecsSinceEpoch());
        QVERIFY(testsupport::waitForWork());
        QCoreApplication::processEvents();
        QCOMPARE(requested.size(), 3);
        for (const char* n : {"13700000002", "13700000003", "13700000004"})
            QCOMPARE(requested.filter(QStringLiteral("phone=") + n).size(), 1);

        // Left open: the resumed number, the other user's, and channel 2's until that list is recorded.
        QStringList open;
        for (const journal::JournalEntry& e : await(journal->openRentals(QStringLiteral("demo01"))))
            open << e.number;
        QCOMPARE(open, (QStringList{"13700000006", "13700000001"}));
        QCOMPARE(await(journal->openRentals(QStringLiteral("other"))).size(), 1);
    }
};

QTEST_GUILESS_MAIN(RentalRecorderTest)
#include "rental_recorder_test.moc"
