#include "journal/rental_journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>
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
#include "kernel/handover.h"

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

template <typename T>
using Reply = std::shared_ptr<kernel::Handover<T>>;

QString writeFailureText(const QString& detail) {
    return QStringLiteral("租号记录写入失败（%1），之后租的号码可能不会被记录，未释放的号码在下次登录时"
                          "可能无法自动释放。请检查磁盘空间和存储目录的权限，然后重新启动用户端。")
        .arg(detail);
}
}  // namespace

// The journal's thread: opens the file, then runs the queued jobs one after the other. It holds its
// worker, so the writes queued before the journal was destroyed are still done.
struct RentalJournal::Worker {
    QString path;
    QString connection = QStringLiteral("lanque-journal-%1").arg(++connections);
    // The journal that had this file before, still finishing its last writes: opened after it closed.
    std::shared_ptr<Worker> before;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable closedChanged;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    bool closed = false;
    std::vector<std::shared_ptr<kernel::Handover<bool>>> whenClosed;

    OpenReport report;  // set on the journal thread before the first job runs

    // Writes that failed even when tried again; written() reports them. The handler hears of the first.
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

    // Takes no more jobs; the thread ends once the queued ones are done.
    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
    }

    // Queues `job`; false (and the job dropped unrun) once the journal's owner let go of it.
    bool post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return false;
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
        return true;
    }

    void run() {
        if (before) {
            before->waitClosed();
            before.reset();
        }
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
        }
        close();
        std::vector<std::shared_ptr<kernel::Handover<bool>>> waiting;
        {
            std::lock_guard lock(mutex);
            closed = true;
            waiting.swap(whenClosed);
        }
        closedChanged.notify_all();
        for (const auto& h : waiting) h->give(true);
    }

    // Gives `h` its value once the file is closed (at once if it is).
    void tellClosed(const std::shared_ptr<kernel::Handover<bool>>& h) {
        {
            std::lock_guard lock(mutex);
            if (!closed) {
                whenClosed.push_back(h);
                return;
            }
        }
        h->give(true);
    }

    // On the thread of a later journal on the same file, which opens it only then (the file is held
    // in the exclusive locking mode while open).
    void waitClosed() {
        std::unique_lock lock(mutex);
        closedChanged.wait(lock, [this] { return closed; });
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

    // Queues `job`, which hands the work its answer; one that cannot be queued answers `dropped`.
    template <typename T, typename Job>
    kernel::Work<T> answer(Job job, T dropped = T{}) {
        auto handover = std::make_shared<kernel::Handover<T>>();
        if (!post([handover, job = std::move(job)] { job(handover); })) handover->give(std::move(dropped));
        return kernel::Handover<T>::awaited(handover);
    }

    // Runs `fn` on the journal thread and hands its result over; a journal that cannot be read gives T{}.
    template <typename T, typename Fn>
    kernel::Work<T> ask(Fn fn) {
        return answer<T>([this, fn](const Reply<T>& h) { h->give(readable ? fn() : T{}); });
    }
};

namespace {
struct JournalThreads;
JournalThreads& journalThreads();

// The journals' threads. One whose journal is gone finishes its writes on its own; a later journal on
// the same file waits for it (on its own thread), and the end of the process waits for them all: a
// journal still held then (by a window never destroyed) takes no more jobs and finishes the queued ones.
struct JournalThreads {
    struct Running {
        QThread* thread;
        std::weak_ptr<RentalJournal::Worker> worker;
    };
    std::mutex mutex;
    std::vector<Running> threads;
    QHash<QString, std::weak_ptr<RentalJournal::Worker>> closing;  // by file

    JournalThreads() {
        // The application's end waits for the last writes, while Qt is still whole. Post routines run
        // newest first, and Qt's SQL module adds its own (which deletes every connection's driver) on
        // its first use: touched here, before ours is added, so that ours runs first. Were it added
        // later (by the first journal thread's open), it would pull the drivers from under threads
        // still writing. Its connection list too is made before this object, so that it outlives the
        // static destructor's wait (the end of a process without an application).
        QSqlDatabase::drivers();
        QSqlDatabase::contains(QString());
        qAddPostRoutine([] { journalThreads().waitForAll(); });
    }
    ~JournalThreads() { waitForAll(); }
    void waitForAll() {
        std::lock_guard lock(mutex);
        for (const Running& r : std::exchange(threads, {})) {
            if (const std::shared_ptr<RentalJournal::Worker> w = r.worker.lock()) w->stop();
            r.thread->wait();
            delete r.thread;
        }
    }
    void add(QThread* thread, const std::shared_ptr<RentalJournal::Worker>& worker) {
        std::lock_guard lock(mutex);
        std::erase_if(threads, [](const Running& r) {
            if (!r.thread->isFinished()) return false;
            r.thread->wait();
            delete r.thread;
            return true;
        });
        threads.push_back({thread, worker});
    }
    std::shared_ptr<RentalJournal::Worker> closingOn(const QString& path) {
        std::lock_guard lock(mutex);
        return closing.value(path).lock();
    }
    void letGo(const QString& path, const std::shared_ptr<RentalJournal::Worker>& worker) {
        std::lock_guard lock(mutex);
        closing.insert(path, worker);
    }
};

JournalThreads& journalThreads() {
    static JournalThreads threads;
    return threads;
}
}  // namespace

RentalJournal::RentalJournal(const QString& storeDir) : worker_(std::make_shared<Worker>()) {
    JournalThreads& threads = journalThreads();
    if (!storeDir.isEmpty()) {
        worker_->path = QDir(storeDir).filePath(kJournalFileName);
        worker_->before = threads.closingOn(worker_->path);
    }
    QThread* thread = QThread::create([held = worker_]() mutable {
        // Let go when the work ends, not when the thread object is deleted.
        const std::shared_ptr<Worker> w = std::exchange(held, nullptr);
        w->run();
    });
    threads.add(thread, worker_);
    thread->start();
}

RentalJournal::~RentalJournal() {
    // Never waits: the journal's thread finishes what is queued and closes the file on its own.
    if (!worker_->path.isEmpty()) journalThreads().letGo(worker_->path, worker_);
    worker_->stop();
}

namespace {
kernel::Work<void> ended(kernel::Work<bool> work) {
    co_await std::move(work);
}
}  // namespace

kernel::Work<void> RentalJournal::closed(const QString& storeDir) {
    auto handover = std::make_shared<kernel::Handover<bool>>();
    const std::shared_ptr<Worker> last = journalThreads().closingOn(QDir(storeDir).filePath(kJournalFileName));
    if (last)
        last->tellClosed(handover);  // it waited for the one before it
    else
        handover->give(true);
    return ended(kernel::Handover<bool>::awaited(handover));
}

kernel::Work<OpenReport> RentalJournal::opened() const {
    Worker* w = worker_.get();
    return w->answer<OpenReport>([w](const Reply<OpenReport>& h) { h->give(w->report); });
}

kernel::Work<bool> RentalJournal::written(int timeoutMs) const {
    Worker* w = worker_.get();
    auto handover = std::make_shared<kernel::Handover<bool>>();
    const bool queued = w->post([w, handover] {
        w->whenDurable([w, handover] { handover->give(w->failedWrites.load() == 0); });
    });
    if (!queued) handover->give(false);
    return kernel::Handover<bool>::awaited(handover, timeoutMs, false);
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
}  // namespace

kernel::Work<void> RentalJournal::recordIntent(const QString& key, const QString& user,
                                               const renting::RentIntent& intent) {
    Worker* w = worker_.get();
    return ended(w->answer<bool>([w, key, user, intent](const Reply<bool>& done) {
        if (!w->usable) {
            done->give(false);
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
        w->whenDurable([done] { done->give(true); });
    }));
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

kernel::Work<QList<UnansweredRent>> RentalJournal::takeUntoldUnanswered(const QString& user) {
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

kernel::Work<QList<JournalEntry>> RentalJournal::openRentals(const QString& user) {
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

kernel::Work<QStringList> RentalJournal::recentSms(const QString& user, int limit) {
    Worker* w = worker_.get();
    return w->ask<QStringList>([w, user, limit] {
        QSqlQuery q(QSqlDatabase::database(w->connection));
        q.setForwardOnly(true);
        // The send panel's rows keep their send result there ("发送成功"), no SMS that came in.
        q.prepare(QStringLiteral("SELECT sms FROM rentals WHERE user = ? AND channel <> ? AND sms <> '' "
                                 "ORDER BY changed_at DESC, rowid DESC LIMIT ?"));
        q.bindValue(0, user);
        q.bindValue(1, kSendPanel);
        q.bindValue(2, limit);
        QStringList texts;
        if (!q.exec()) return texts;
        while (q.next()) texts.append(q.value(0).toString());
        return texts;
    });
}

kernel::Work<QList<StatisticsRow>> RentalJournal::statistics(const QString& user, const StatisticsQuery& query) {
    Worker* w = worker_.get();
    return w->ask<QList<StatisticsRow>>([w, user, query] {
        QSqlDatabase db = QSqlDatabase::database(w->connection);
        return queryStatistics(db, user, query);
    });
}

kernel::Work<SpendingSeed> RentalJournal::spendingSeed(const QString& user, const QDate& today,
                                                  const QDateTime& missesSince) {
    Worker* w = worker_.get();
    return w->ask<SpendingSeed>([w, user, today, missesSince] {
        QSqlDatabase db = QSqlDatabase::database(w->connection);
        return querySpendingSeed(db, user, today, missesSince);
    });
}

}  // namespace journal
