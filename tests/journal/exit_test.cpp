// The end of the application waits for the journal's last writes, and nothing of Qt's SQL module is torn
// down under a journal thread still writing. A plain main, because the test is the application's end:
// one application takes a burst of writes and ends at once, a second one counts what reached the file.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "journal/journal_file.h"
#include "journal/rental_journal.h"
#include "journal_test_support.h"

namespace {
// Many, so that the journal's thread is still writing when the application ends.
constexpr int kRentals = 3000;

void rentAndEnd(int argc, char** argv, const QString& store) {
    auto application = std::make_unique<QCoreApplication>(argc, argv);
    {
        journal::RentalJournal j(store);
        // The file is open (and the SQL module in use) before the end comes.
        if (!journaltest::await(j.opened()).usable) std::fprintf(stderr, "the journal did not open\n");
        const QDateTime rentedAt(QDate(2026, 12, 4), QTime(9, 0));
        for (int i = 0; i < kRentals; ++i)
            j.recordRented(journaltest::rental(QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')), rentedAt));
    }  // never waits
    application.reset();
}
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir store;
    rentAndEnd(argc, argv, store.path());
    QCoreApplication again(argc, argv);
    const int rows = journaltest::probe(QDir(store.path()).filePath(journal::kJournalFileName),
                                        QStringLiteral("SELECT COUNT(*) FROM rentals"))
                         .toInt();
    if (rows != kRentals) {
        std::fprintf(stderr, "FAIL: %d of %d rentals reached the journal before the application ended\n", rows,
                     kRentals);
        return 1;
    }
    std::printf("PASS: all %d rentals written before the application ended\n", kRentals);
    return 0;
}
