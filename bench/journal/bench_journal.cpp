// The rental journal's costs.
//
// 1. One rental state change as the GUI thread pays for it: the row's status cell alone (as without a
//    journal) against the cell plus the journal write handed to its thread; then the time until such a
//    change is on disk, one at a time (one sync each) and as a burst (grouped into one transaction).
// 2. Opening a journal of 100,000 rentals (with its integrity check) and the statistics queries of the
//    page over it.
//
//   bench_journal [--changes N] [--rows N] [--runs N]
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "journal/journal_file.h"
#include "journal/rental_journal.h"
#include "journal_test_support.h"
#include "ui/report_list.h"

namespace {
// Measures the rental journal in two independent parts, each with a temporary store of its own.
// The first compares updating a table cell with updating it and queuing a journal write, then
// times how long such writes take to be flushed, in a burst and singly. The second fills a journal
// with generated rentals, closes it, and times reopening it and running statistics queries on it.
// Journal calls finish asynchronously, so the timings depend on where the code waits for a future
// or a flush. Entries and queries share this one user name, so the queries find the generated
// rows.
const QString kUser = QStringLiteral("demo01");

// Returns the number that follows the option name, or the fallback if the option is absent or is
// the last argument. Text that is not a number gives 0, which main raises to 1.
int argValue(const QStringList& args, const QString& name, int fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

// Needs at least one run, because the middle element of an empty vector is read otherwise; main
// ensures that. The time covers everything the work does, including destroying its local objects.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Builds a rental with a key of its own; state and code are left for the caller to set. The number
// is 139 plus i padded to eight digits, so 42 gives 13900000042, and the remainder keeps it at
// eleven digits.
journal::JournalEntry entry(int i, const QDateTime& rentedAt, const QString& project, int channel) {
    journal::JournalEntry e;
    e.key = journal::newRentalKey();
    e.user = kUser;
    e.channel = channel;
    e.project = project;
    e.projectName = QStringLiteral("项目") + project;
    e.number = QStringLiteral("139%1").arg(i % 100000000, 8, 10, QLatin1Char('0'));
    e.price = QStringLiteral("0.50");
    e.rentedAt = rentedAt;
    return e;
}

using journaltest::await;

void stateChanges(int changes) {
    QTemporaryDir store;
    journal::RentalJournal journal(store.path());
    await(journal.opened());
    ui::ReportModel rows({{QStringLiteral("手机号码")}, {QStringLiteral("状态")}}, false);
    std::vector<journal::JournalEntry> entries;
    for (int i = 0; i < 100; ++i) {
        entries.push_back(entry(i, QDateTime::currentDateTime(), QStringLiteral("1001"), 1));
        journal.recordRented(entries.back());
        rows.appendRow({entries.back().number, QStringLiteral("读取中")});
    }
    journaltest::written(journal);
    auto status = [](int i) { return QStringLiteral("%1:次读取中").arg(i); };

    QElapsedTimer t;
    t.start();
    for (int i = 0; i < changes; ++i) rows.setCell(i % 100, 1, status(i));
    const double without = static_cast<double>(t.nsecsElapsed()) / 1e3 / changes;

    t.restart();
    for (int i = 0; i < changes; ++i) {
        rows.setCell(i % 100, 1, status(i));
        journal.recordState(entries[static_cast<size_t>(i % 100)].key, journal::RentalState::Watching);
    }
    const double with = static_cast<double>(t.nsecsElapsed()) / 1e3 / changes;
    journaltest::written(journal, 120000);
    const double burst = static_cast<double>(t.nsecsElapsed()) / 1e3 / changes;

    const int single = std::min(changes, 200);
    t.restart();
    for (int i = 0; i < single; ++i) {
        journal.recordState(entries[static_cast<size_t>(i % 100)].key, journal::RentalState::CodeArrived,
                            QStringLiteral("%1").arg(i));
        journaltest::written(journal);
    }
    const double durable = static_cast<double>(t.nsecsElapsed()) / 1e3 / single;

    std::printf("one state change, GUI thread's cost (%d changes):\n", changes);
    std::printf("  %-44s %10.2f us\n", "status cell only (no journal)", without);
    std::printf("  %-44s %10.2f us\n", "status cell + journal write handed over", with);
    std::printf("time until on disk:\n");
    std::printf("  %-44s %10.2f us\n", "one change at a time (one sync each)", durable);
    std::printf("  %-44s %10.2f us\n", "a burst, per change (grouped commits)", burst);
}

void statistics(int rowCount, int runs) {
    QTemporaryDir store;
    const QDate today = QDate::currentDate();
    QElapsedTimer t;
    {
        journal::RentalJournal journal(store.path());
        await(journal.opened());
        std::mt19937 rng(11);
        t.start();
        for (int i = 0; i < rowCount; ++i) {
            const int daysBack = static_cast<int>(rng() % 90);
            const QDateTime at(today.addDays(-daysBack),
                               QTime(static_cast<int>(rng() % 24), static_cast<int>(rng() % 60)));
            const int channel = 1 + static_cast<int>(rng() % 3);
            QString project = QString::number(1000 + rng() % 50);
            if (channel == 3) project += QStringLiteral("-ab12");
            journal::JournalEntry e = entry(i, at, project, channel);
            e.state = journal::RentalState::Released;
            if (rng() % 3 != 0) e.code = QStringLiteral("123456");  // two thirds got their code
            journal.recordRented(e);
        }
        journaltest::written(journal, 600000);
    }
    journaltest::closed(store.path());
    const double fillS = static_cast<double>(t.elapsed()) / 1000.0;
    const qint64 size = QFileInfo(store.filePath(journal::kJournalFileName)).size();
    std::printf("\n%d journal rows over 90 days, 50 projects, 3 channels (filled in %.1f s, file %.1f MB)\n",
                rowCount, fillS, static_cast<double>(size) / 1e6);

    const double openMs = medianMs(runs, [&] {
        journal::RentalJournal journal(store.path());
        await(journal.opened());
    });
    std::printf("  %-44s %10.1f ms\n", "open (check, migrate)", openMs);

    journal::RentalJournal journal(store.path());
    await(journal.opened());
    struct Case {
        const char* name;
        journal::StatisticsQuery query;
    };
    const Case cases[] = {
        {"refresh: last 30 days, every project", journal::StatisticsQuery::lastDays(today, 30)},
        {"by date: one day", journal::StatisticsQuery::day(today.addDays(-3))},
        {"by id: one project, every day", journal::StatisticsQuery::project(QStringLiteral("1017"))},
        {"by date and id", {today.addDays(-3), today.addDays(-3), QStringLiteral("1017")}},
        {"every day, every project", {}},
    };
    for (const Case& c : cases) {
        int rows = 0;
        const double ms = medianMs(
            runs, [&] { rows = static_cast<int>(await(journal.statistics(kUser, c.query)).size()); });
        std::printf("  %-44s %10.1f ms  (%d rows)\n", c.name, ms, rows);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    // At least 1 for each value: the per-change costs divide by the number of changes, and the
    // median needs one run.
    const int changes = std::max(1, argValue(args, QStringLiteral("--changes"), 20000));
    const int rows = std::max(1, argValue(args, QStringLiteral("--rows"), 100000));
    const int runs = std::max(1, argValue(args, QStringLiteral("--runs"), 5));
    stateChanges(changes);
    statistics(rows, runs);
    return 0;
}
