#include <QtTest>

#include "journal/journal_states.h"
#include "receive/rental_journal_entry.h"
#include "send/send_journal_entry.h"
#include "kernel/date_time_text.h"
#include "receive/rental_table_model.h"
#include "send/send_table_model.h"

using journal::RentalState;
using RS = receive::RentalState;
Q_DECLARE_METATYPE(std::optional<journal::RentalState>)
Q_DECLARE_METATYPE(sending::SendState)

// How list rows become journal states, and journal entries rows again.
class JournalMappingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void receiveRowChanges_data() {
        QTest::addColumn<RentalState>("recorded");
        QTest::addColumn<RS>("row");
        QTest::addColumn<std::optional<RentalState>>("next");
        const std::optional<RentalState> none;
        QTest::newRow("still reading") << RentalState::Watching << RS::Reading << none;
        QTest::newRow("code arrived")
            << RentalState::Watching << RS::Arrived << std::optional(RentalState::CodeArrived);
        QTest::newRow("same code state again") << RentalState::CodeArrived << RS::Arrived << none;
        // Finished only by the answer to its give-back: a crash before it leaves the rental open.
        QTest::newRow("ten minutes ran out") << RentalState::Watching << RS::Stopped << none;
        QTest::newRow("renting again failed") << RentalState::Released << RS::ReuseFailed << none;
        QTest::newRow("released row changes") << RentalState::Released << RS::Reading << none;
        QTest::newRow("failed give-back not undone") << RentalState::ReleaseFailed << RS::Stopped << none;
        QTest::newRow("blacklisted stays") << RentalState::Blacklisted << RS::Arrived << none;
    }
    void receiveRowChanges() {
        QFETCH(RentalState, recorded);
        QFETCH(RS, row);
        QFETCH(std::optional<RentalState>, next);
        QCOMPARE(stateAfterChange(recorded, row), next);
    }

    void sendRowChanges_data() {
        QTest::addColumn<RentalState>("recorded");
        QTest::addColumn<sending::SendState>("row");
        QTest::addColumn<std::optional<RentalState>>("next");
        const std::optional<RentalState> none;
        QTest::newRow("waiting") << RentalState::Watching << sending::kStateWaiting << none;
        QTest::newRow("submitted") << RentalState::Watching << sending::kStateSubmitted
                                   << std::optional(RentalState::Submitted);
        QTest::newRow("result came") << RentalState::Submitted << sending::SendState::Succeeded
                                     << std::optional(RentalState::Sent);
        QTest::newRow("timed out") << RentalState::Submitted << sending::kStateTimedOut
                                   << std::optional(RentalState::TimedOut);
        QTest::newRow("given back row") << RentalState::Released << sending::kStateTimedOut << none;
        QTest::newRow("limit's give-back unanswered") << RentalState::Submitted << sending::kStateReleaseFailed
                                                       << std::optional(RentalState::ReleaseFailed);
    }
    void sendRowChanges() {
        QFETCH(RentalState, recorded);
        QFETCH(sending::SendState, row);
        QFETCH(std::optional<RentalState>, next);
        QCOMPARE(stateAfterChange(recorded, row), next);
    }

    void giveBackOutcomes_data() {
        QTest::addColumn<RentalState>("recorded");
        QTest::addColumn<bool>("blacklisted");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("stoppedByLimit");
        QTest::addColumn<RentalState>("after");
        QTest::newRow("released") << RentalState::Watching << false << true << false << RentalState::Released;
        QTest::newRow("released after code")
            << RentalState::CodeArrived << false << true << false << RentalState::Released;
        QTest::newRow("blacklisted") << RentalState::Watching << true << true << false << RentalState::Blacklisted;
        QTest::newRow("no answer")
            << RentalState::Watching << false << false << false << RentalState::ReleaseFailed;
        QTest::newRow("blacklist without answer")
            << RentalState::CodeArrived << true << false << false << RentalState::ReleaseFailed;
        QTest::newRow("recorded as stopped by the limit")
            << RentalState::TimedOut << false << true << false << RentalState::TimedOut;
        QTest::newRow("the limit's give-back answered")
            << RentalState::Watching << false << true << true << RentalState::TimedOut;
        QTest::newRow("the limit's give-back unanswered")
            << RentalState::Watching << false << false << true << RentalState::ReleaseFailed;
        QTest::newRow("retry after a failure")
            << RentalState::ReleaseFailed << false << true << false << RentalState::Released;
    }
    void giveBackOutcomes() {
        QFETCH(RentalState, recorded);
        QFETCH(bool, blacklisted);
        QFETCH(bool, answered);
        QFETCH(bool, stoppedByLimit);
        QFETCH(RentalState, after);
        QCOMPARE(journal::stateAfterGiveBack(recorded, blacklisted, answered, stoppedByLimit), after);
    }

    void entryAndRowRoundTrip() {
        receive::Rental r;
        r.channel = 3;
        r.number = QStringLiteral("13800000001");
        r.projectRef = QStringLiteral("2001-ab");
        r.projectName = QStringLiteral("项目");
        r.price = QStringLiteral("0.80");
        r.rentedAt = QDateTime(QDate(2026, 12, 14), QTime(23, 59, 30));
        r.state = RS::Arrived;
        r.code = QStringLiteral("123456");
        r.sms = QStringLiteral("码为123456");
        const journal::JournalEntry e = journalEntry(r, QStringLiteral("u1"), QStringLiteral("k1"));
        QCOMPARE(e.state, RentalState::CodeArrived);
        QCOMPARE(e.project, QStringLiteral("2001-ab"));
        const receive::Rental back = receive::resumedRental(e);
        QCOMPARE(back.journalKey, QStringLiteral("k1"));
        QCOMPARE(back.channel, 3);
        QCOMPARE(back.projectId(), QStringLiteral("2001"));
        QCOMPARE(back.rentedAt, r.rentedAt);
        QCOMPARE(back.state, RS::Arrived);
        QCOMPARE(back.code, r.code);
    }

    // Every column a list marks as journaled shows the same text for the number brought back after a
    // crash: the journal keeps what the column shows.
    void journaledColumnsShowTheSameAfterACrash_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<RS>("state");
        for (int channel = 1; channel <= 3; ++channel) {
            QTest::addRow("channel %d reading", channel) << channel << RS::Reading;
            QTest::addRow("channel %d code arrived", channel) << channel << RS::Arrived;
        }
    }
    void journaledColumnsShowTheSameAfterACrash() {
        QFETCH(int, channel);
        QFETCH(RS, state);
        receive::Rental r;
        r.channel = channel;
        r.ordinal = 4;
        r.number = QStringLiteral("13800000001");
        r.location = QStringLiteral("广东 深圳");
        r.projectRef = QStringLiteral("2001-ab");
        r.projectName = QStringLiteral("项目");
        r.line = QStringLiteral("线路一");
        r.price = QStringLiteral("0.80");
        r.rentedAt = QDateTime(QDate(2026, 12, 14), QTime(23, 59, 30));
        r.state = state;
        if (state == RS::Arrived) {
            r.code = QStringLiteral("123456");
            r.sms = QStringLiteral("码为123456");
            r.lastCodeTime = QStringLiteral("2026-12-14 23:59:50");
        }
        const receive::Rental back =
            receive::resumedRental(journalEntry(r, QStringLiteral("u1"), QStringLiteral("k1")));
        const QList<receive::RentalColumn>& columns = receive::rentalColumns(channel);
        QVERIFY(!columns.isEmpty());
        int journaled = 0;
        for (int c = 0; c < columns.size(); ++c) {
            if (!columns[c].journaled) continue;
            ++journaled;
            QCOMPARE(columns[c].cell(back), columns[c].cell(r));
        }
        QVERIFY(journaled >= 6);

        sending::SendRecord s = sending::rentedRecord(r.number, QStringLiteral("3001"), r.rentedAt);
        const sending::SendRecord sent =
            sending::resumedSendRecord(journalEntry(s, QStringLiteral("u1"), QStringLiteral("k2")));
        for (const sending::SendColumn& column : sending::sendColumns())
            if (column.journaled) QCOMPARE(column.cell(sent), column.cell(s));
    }

    void sendEntryKeepsSubmission() {
        sending::SendRecord s = sending::rentedRecord(QStringLiteral("13900000002"), QStringLiteral("3001"),
                                                      QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
        s.state = sending::kStateSubmitted;
        const journal::JournalEntry e = journalEntry(s, QStringLiteral("u1"), QStringLiteral("k2"));
        QCOMPARE(e.channel, journal::kSendPanel);
        QCOMPARE(e.state, RentalState::Submitted);
        QCOMPARE(e.rentedAt, QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
        const sending::SendRecord back = sending::resumedSendRecord(e);
        QCOMPARE(back.state, sending::kStateSubmitted);
        QCOMPARE(back.rentedAt, s.rentedAt);
        QCOMPARE(back.journalKey, QStringLiteral("k2"));
    }

    void recoveryLineNamesEachChannel_data() {
        QTest::addColumn<QList<int>>("resumed");
        QTest::addColumn<QList<int>>("released");
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing") << QList<int>{} << QList<int>{} << QString();
        QTest::newRow("channel 1") << QList<int>{1, 1} << QList<int>{1}
                                   << QStringLiteral("上次退出时仍在使用的号码：通道1 继续接收2个、释放1个");
        QTest::newRow("only released, two lists")
            << QList<int>{} << QList<int>{2, 0}
            << QStringLiteral("上次退出时仍在使用的号码：发送短信 释放1个；通道2 释放1个");
    }
    void recoveryLineNamesEachChannel() {
        QFETCH(QList<int>, resumed);
        QFETCH(QList<int>, released);
        QFETCH(QString, line);
        auto on = [](int channel) {
            journal::JournalEntry e;
            e.channel = channel;
            return e;
        };
        journal::RecoveryPlan plan;
        for (int c : resumed) plan.resume.append(on(c));
        for (int c : released) plan.release.append(on(c));
        QCOMPARE(journal::recoveryLine(plan), line);
    }
};

QTEST_GUILESS_MAIN(JournalMappingTest)
#include "journal_mapping_test.moc"
