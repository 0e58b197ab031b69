#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "fuzz_input.h"
#include "journal/journal_file.h"
#include "journal/recovery.h"
#include "journal/rental_journal.h"
#include "run_to_end.h"
#include "store/field_file.h"

// The journal's database file as a previous run (or a damaged disk) left it: the input is the file's
// bytes. Opening checks, migrates or moves it aside; then the login's reads run on it: the open
// rentals and their recovery plan, the unanswered rent requests, the recent SMS, the statistics and
// the spending guards' seed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz_journal_file";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    QTemporaryDir dir;
    if (!store::fs::replaceAtomically(QDir(dir.path()).filePath(journal::kJournalFileName),
                                      fuzzsupport::bytesOf(data, size)))
        std::abort();
    const QString user = QStringLiteral("demo01");
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1767225600);
    {
        journal::RentalJournal journal(dir.path());
        const journal::OpenReport report = runToEnd(journal.opened());
        if (report.usable && report.readOnly) std::abort();
        const QList<journal::JournalEntry> open = runToEnd(journal.openRentals(user));
        const journal::RecoveryPlan plan = journal::planRecovery(open, user, now);
        if (plan.resume.size() + plan.release.size() > open.size()) std::abort();
        runToEnd(journal.takeUntoldUnanswered(user));
        runToEnd(journal.recentSms(user, 20));
        runToEnd(journal.statistics(user, journal::StatisticsQuery::lastDays(now.date(), 7)));
        runToEnd(journal.spendingSeed(user, now.date(), now.addSecs(-3600)));
    }
    // The file is closed before its directory goes.
    runToEnd(journal::RentalJournal::closed(dir.path()));
    return 0;
}
