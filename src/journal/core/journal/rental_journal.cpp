#include "journal/rental_journal.h"

#include <QSet>

#include <QDir>
#include <QPromise>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <QtDebug>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "journal/journal_schema.h"
#include "kernel/clock.h"

namespace journal {
namespace {
std::atomic<int> connections{0};

// The open states as an SQL list: 'watching','code',…
QString openStateList() {
    return QLatin1Char('\'') + openStateNames().join(QStringLiteral("','")) + QLatin1Char('\'');
}

JournalEntry entryFrom(const QSqlQuery& q) {
    JournalEntry e;
    e.key = q.value(0).toString();
    e.user = q.value(1).toString();
    e.channel = q.value(2).toInt();
    e.project = q.value(3).toString();
    e.projectName = q.value(4).toString();
    e.number = q.value(5).toString();
    e.price = q.value(6).toString();
    e.rentedAt = QDateTime::fromSecsSinceEpoch(q.value(7).toLongLong());
    e.state = stateFromName(q.value(8).toString());
    e.code = q.value(9).toString();
    e.sms = q.value(10).toString();
    e.changedAt = QDateTime::fromSecsSinceEpoch(q.value(11).toLongLong());
    return e;
}

constexpr int kWriteRetryPauseMs = 200;

QString writeFailureText(const QString& detail) {
    return QStringLiteral("租号记录写入失败（%1），之后租的号码可能不会被记录，未释放的号码在下次登录时"
                          "可能无法自动释放。请检查磁盘空间和存储目录的权限，然后重新启动用户端。")
        .arg(detail);
}
}  // namespace

// The journal's thread: opens the file, then runs the queued jobs one after the other.
struct RentalJournal::Worker {
    QString path;
    QString connection = QStringLiteral("lanque-journal-%1").arg(++connections);
    QThread* thread = nullptr;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable progress;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    quint64 posted = 0;
    quint64 done = 0;

    QPromise<OpenReport> openedPromise;
    QFuture<OpenReport> openedFuture = openedPromise.future();

    // Writes that failed even when tried again; flush() reports them. The handler hears of the first.
    std::atomic<int> failedWrites{0};
    std::function<void(const QString&)> writeFailed;  // set before the first write; journal thread calls it

    // Touched on the journal thread only. Readable: usable, or open read-only.
    bool usable = false;
    bool readable = false;
    bool grouped = false;  // the batch runs in one transaction
    // The rent requests this journal wrote down itself: this run's, never "of the last run".
    QSet<QString> ownIntents;
    std::vector<std::function<void()>> afterCommit;
    std::optional<QSqlQuery> insert;
    std::optional<QSqlQuery> update;

    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            jobs.push_back(std::move(job));
            ++posted;
        }
        wake.notify_one();
    }

    void run() {
        open();
        for (;;) {
            std::deque<std::function<void()>> batch;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (jobs.empty()) break;
                batch.swap(jobs);
            }
            runBatch(batch);
            {
                std::lock_guard lock(mutex);
                done += batch.size();
            }
            progress.notify_all();
        }
        close();
    }

    // Everything queued meanwhile goes into one transaction: a burst of changes (a whole list given
    // back) costs one sync to disk instead of one per row.
    void runBatch(std::deque<std::function<void()>>& batch) {
        QSqlDatabase db = usable && batch.size() > 1 ? QSqlDatabase::database(connection) : QSqlDatabase();
        grouped = db.isValid() && db.transaction();
        for (auto& job : batch) job();
        if (grouped && !db.commit()) {
            db.rollback();
            failed(db.lastError().text());
        }
        grouped = false;
        for (auto& then : std::exchange(afterCommit, {})) then();
    }

    // Runs `then` once what the job wrote is on disk: at once, or after the batch's transaction.
    void whenDurable(std::function<void()> then) {
        if (grouped)
            afterCommit.push_back(std::move(then));
        else
            then();
    }

    // Runs a write, once more after a short pause if it fails (a busy disk, a moment without space); a
    // write that fails again is counted and reported, never dropped silently.
    void write(QSqlQuery& q) {
        if (q.exec()) return;
        QThread::msleep(kWriteRetryPauseMs);
        if (q.exec()) return;
        failed(q.lastError().text());
    }

    void failed(const QString& detail) {
        qWarning("rental journal: %s", qPrintable(detail));
        if (failedWrites.fetch_add(1) == 0 && writeFailed) writeFailed(writeFailureText(detail));
    }

    void open() {
        OpenReport report;
        if (!path.isEmpty()) report = openJournalFile(path, connection);
        usable = report.usable;
        readable = report.usable || report.readOnly;
        if (usable) {
            QSqlDatabase db = QSqlDatabase::database(connection);
            insert.emplace(db);
            insert->prepare(QStringLiteral(
                "INSERT OR REPLACE INTO rentals (key, user, channel, project, project_id, project_name, "
                "number, price, rented_at, rented_day, state, code, sms, changed_at) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            update.emplace(db);
            update->prepare(
                QStringLiteral("UPDATE rentals SET state = ?, code = COALESCE(NULLIF(?, ''), code), "
                               "sms = COALESCE(NULLIF(?, ''), sms), changed_at = ? WHERE key = ?"));
        }
        openedPromise.addResult(report);
        openedPromise.finish();
    }

    void close() {
        if (!readable) return;
        insert.reset();
        update.reset();
        {
            QSqlDatabase db = QSqlDatabase::database(connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    // Waits until every job queued before the call is done. The jobs never need the GUI thread, so no
    // events are handled meanwhile.
    bool waitForQueued(int timeoutMs) {
        std::unique_lock lock(mutex);
        const quint64 target = posted;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        progress.wait_until(lock, deadline, [&] { return done >= target; });
        return done >= target;
    }

    // Runs `fn` on the journal thread and hands its result over; a journal that cannot be read gives T{}.
    template <typename T, typename Fn>
    QFuture<T> ask(Fn fn) {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        post([this, promise, fn] {
            promise->addResult(readable ? fn() : T{});
            promise->finish();
        });
        return future;
    }
};

RentalJournal::RentalJournal(const QString& storeDir) : worker_(std::make_unique<Worker>()) {
    if (!storeDir.isEmpty()) worker_->path = QDir(storeDir).filePath(kJournalFileName);
    worker_->openedPromise.start();  // before the thread runs, so a wait on opened() cannot return early
    worker_->thread = QThread::create([w = worker_.get()] { w->run(); });
    worker_->thread->start();
}

RentalJournal::~RentalJournal() {
    // No events are handled here: the window may be half torn down, and the jobs never need the GUI.
    worker_->waitForQueued(30000);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    worker_->wake.notify_one();
    worker_->thread->wait(30000);
    delete worker_->thread;
}

QFuture<OpenReport> RentalJournal::opened() const {
    return worker_->openedFuture;
}

void RentalJournal::recordRented(const JournalEntry& entry) {
    const QDateTime changed = entry.changedAt.isValid() ? entry.changedAt : kernel::clock().now();
    // A row without a rental time (none should come) is recorded at its change rather than not at all.
    const QDateTime rentedAt = entry.rentedAt.isValid() ? entry.rentedAt : changed;
    Worker* w = worker_.get();
    w->post([w, entry, changed, rentedAt] {
        if (!w->usable) return;
        QSqlQuery& q = *w->insert;
        const QVariantList values{entry.key,
                                  entry.user,
                                  entry.channel,
                                  entry.project,
                                  bareProjectId(entry.project),
                                  entry.projectName,
                                  entry.number,
                                  entry.price,
                                  rentedAt.toSecsSinceEpoch(),
                                  dayText(rentedAt.date()),
                                  stateName(entry.state),
                                  entry.code,
                                  entry.sms,
                                  changed.toSecsSinceEpoch()};
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        w->write(q);
    });
}

void RentalJournal::recordState(const QString& key, RentalState state, const QString& code,
                                const QString& sms) {
    const qint64 changed = kernel::clock().now().toSecsSinceEpoch();
    Worker* w = worker_.get();
    w->post([w, key, state, code, sms, changed] {
        if (!w->usable) return;
        QSqlQuery& q = *w->update;
        // The platform's text as it came, up to the journal's own cap (a huge answer would swell the file).
    const QVariantList values{stateName(state), code.left(kJournalTextChars), sms.left(kJournalTextChars), changed,
                              key};
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        w->write(q);
    });
}

bool RentalJournal::flush(int timeoutMs) {
    return worker_->waitForQueued(timeoutMs) && worker_->failedWrites.load() == 0;
}

void RentalJournal::onWriteFailure(std::function<void(const QString&)> handler) {
    worker_->writeFailed = std::move(handler);
}

namespace {
QString outcomeName(renting::RentIntentOutcome outcome) {
    switch (outcome) {
    case renting::RentIntentOutcome::Rented: return QStringLiteral("rented");
    case renting::RentIntentOutcome::Refused: return QStringLiteral("refused");
    case renting::RentIntentOutcome::NotSent: return QStringLiteral("unsent");
    case renting::RentIntentOutcome::Unanswered: break;
    }
    return QStringLiteral("unanswered");
}

// Runs its function once: when the job has written, or when a closing journal drops the job unrun.
struct WhenDone {
    std::function<void()> fn;
    WhenDone() = default;
    WhenDone(const WhenDone&) = delete;
    WhenDone& operator=(const WhenDone&) = delete;
    ~WhenDone() { run(); }
    void run() {
        if (std::function<void()> f = std::exchange(fn, {})) f();
    }
};
}  // namespace

void RentalJournal::recordIntent(const QString& key, const QString& user, const renting::RentIntent& intent,
                                 std::function<void()> written) {
    Worker* w = worker_.get();
    auto done = std::make_shared<WhenDone>();
    done->fn = std::move(written);
    w->post([w, key, user, intent, done] {
        if (!w->usable) {
            done->run();
            return;
        }
        w->ownIntents.insert(key);
        QSqlQuery q(QSqlDatabase::database(w->connection));
        q.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO rent_intents (key, user, channel, project, project_id, project_name, "
            "sent_at, sent_day, outcome) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'pending')"));
        const QVariantList values{key,
                                  user,
                                  intent.panel,
                                  intent.project,
                                  bareProjectId(intent.project),
                                  intent.projectName,
                                  intent.sentAt.toSecsSinceEpoch(),
                                  dayText(intent.sentAt.date())};
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        w->write(q);
        w->whenDurable([done] { done->run(); });
    });
}

void RentalJournal::resolveIntent(const QString& key, renting::RentIntentOutcome outcome,
                                  const QString& number) {
    const qint64 resolved = kernel::clock().now().toSecsSinceEpoch();
    const bool told = outcome == renting::RentIntentOutcome::Unanswered;
    Worker* w = worker_.get();
    w->post([w, key, name = outcomeName(outcome), number, told, resolved] {
        if (!w->usable) return;
        QSqlQuery q(QSqlDatabase::database(w->connection));
        q.prepare(QStringLiteral(
            "UPDATE rent_intents SET outcome = ?, number = ?, told = ?, resolved_at = ? WHERE key = ?"));
        // Never NULL: a refusal or a lost answer has no number.
        const QVariantList values{name, number.isNull() ? QStringLiteral("") : number, told ? 1 : 0, resolved, key};
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        w->write(q);
    });
}

QFuture<QList<UnansweredRent>> RentalJournal::takeUntoldUnanswered(const QString& user) {
    Worker* w = worker_.get();
    return w->ask<QList<UnansweredRent>>([w, user] {
        QSqlDatabase db = QSqlDatabase::database(w->connection);
        QList<UnansweredRent> found;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT key, channel, project, project_name, sent_at FROM rent_intents WHERE user = ? AND "
            "(outcome = 'pending' OR (outcome = 'unanswered' AND told = 0)) ORDER BY sent_at, rowid"));
        q.bindValue(0, user);
        if (!q.exec()) return found;
        QStringList keys;
        while (q.next()) {
            // A request of this run may already be on its way when the login asks (renting starts at
            // once): it is pending because its answer is still to come, not because a run ended without it.
            const QString key = q.value(0).toString();
            if (w->ownIntents.contains(key)) continue;
            keys.append(key);
            found.append({q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                          QDateTime::fromSecsSinceEpoch(q.value(4).toLongLong())});
        }
        if (found.isEmpty() || !w->usable) return found;
        const qint64 now = kernel::clock().now().toSecsSinceEpoch();
        for (const QString& key : keys) {
            QSqlQuery mark(db);
            mark.prepare(QStringLiteral("UPDATE rent_intents SET outcome = 'unanswered', told = 1, "
                                        "resolved_at = COALESCE(resolved_at, ?) WHERE key = ?"));
            mark.bindValue(0, now);
            mark.bindValue(1, key);
            w->write(mark);
        }
        return found;
    });
}

QFuture<QList<JournalEntry>> RentalJournal::openRentals(const QString& user) {
    Worker* w = worker_.get();
    return w->ask<QList<JournalEntry>>([w, user] {
        QSqlQuery q(QSqlDatabase::database(w->connection));
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT key, user, channel, project, project_name, number, price, rented_at, "
                           "state, code, sms, changed_at FROM rentals WHERE user = ? AND state IN (%1) "
                           "ORDER BY rented_at, rowid")
                .arg(openStateList()));
        q.bindValue(0, user);
        QList<JournalEntry> entries;
        if (!q.exec()) return entries;
        while (q.next()) entries.append(entryFrom(q));
        return entries;
    });
}

QFuture<QStringList> RentalJournal::recentSms(const QString& user, int limit) {
    Worker* w = worker_.get();
    return w->ask<QStringList>([w, user, limit] {
        QSqlQuery q(QSqlDatabase::database(w->connection));
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT sms FROM rentals WHERE user = ? AND sms <> '' "
                                 "ORDER BY changed_at DESC, rowid DESC LIMIT ?"));
        q.bindValue(0, user);
        q.bindValue(1, limit);
        QStringList texts;
        if (!q.exec()) return texts;
        while (q.next()) texts.append(q.value(0).toString());
        return texts;
    });
}

QFuture<QList<StatisticsRow>> RentalJournal::statistics(const QString& user, const StatisticsQuery& query) {
    Worker* w = worker_.get();
    return w->ask<QList<StatisticsRow>>([w, user, query] {
        QSqlDatabase db = QSqlDatabase::database(w->connection);
        return queryStatistics(db, user, query);
    });
}

QFuture<SpendingSeed> RentalJournal::spendingSeed(const QString& user, const QDate& today,
                                                  const QDateTime& missesSince) {
    Worker* w = worker_.get();
    return w->ask<SpendingSeed>([w, user, today, missesSince] {
        QSqlDatabase db = QSqlDatabase::database(w->connection);
        return querySpendingSeed(db, user, today, missesSince);
    });
}

}  // namespace journal
