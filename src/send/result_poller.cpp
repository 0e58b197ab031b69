#include "send/result_poller.h"

#include "kernel/clock.h"
#include "kernel/date_time_text.h"
#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "kernel/waiting.h"
#include "send/send_list.h"
#include "send/send_wire.h"

namespace sending {
namespace {
constexpr int kPassPauseMs = 2000;
constexpr int kTickedRowPauseMs = 500;
constexpr int kStopPauseMs = 100;
constexpr qint64 kLimitSeconds = 600;

// Applies `change` to the row with this key on the GUI thread, if the row is still there.
void changeLater(const QPointer<SendList>& list, quint64 key, std::function<void(SendRecord&)> change) {
    kernel::postTo(list, [key, change = std::move(change)](SendList& l) { l.update(key, change); });
}
}  // namespace

ResultPoller::ResultPoller(SendList* list, kernel::PlatformAccess access, QObject* parent)
    : QObject(parent),
      list_(list),
      access_(std::move(access)),
      worker_([this](kernel::LoopWorker& w) { pass(w); }) {
    for (auto signal : {&SendList::inserted, &SendList::removed, &SendList::changed})
        connect(list, signal, this, &ResultPoller::copyRows);
    copyRows();
}

ResultPoller::~ResultPoller() {
    stop();
}

void ResultPoller::start() {
    worker_.start();
}

void ResultPoller::stop() {
    worker_.stop();
}

void ResultPoller::copyRows() {
    std::lock_guard lock(mutex_);
    copy_ = list_ ? list_->records() : std::vector<SendRecord>{};
}

std::vector<SendRecord> ResultPoller::rows() const {
    std::lock_guard lock(mutex_);
    return copy_;
}

std::optional<SendRecord> ResultPoller::row(quint64 key) const {
    std::lock_guard lock(mutex_);
    for (const SendRecord& r : copy_)
        if (r.key == key) return r;
    return std::nullopt;
}

void ResultPoller::pass(kernel::LoopWorker& worker) {
    const std::vector<SendRecord> atStart = rows();
    std::set<quint64> present;
    for (const SendRecord& r : atStart) present.insert(r.key);
    std::erase_if(finished_, [&](quint64 key) { return !present.count(key); });

    for (const SendRecord& first : atStart) {
        if (worker.stopping()) return;
        const std::optional<SendRecord> current = row(first.key);
        if (!current || !isPolledProjectId(current->projectId)) continue;  // removed meanwhile
        stopIfOverdue(worker, *current);
        const std::optional<SendRecord> again = row(first.key);
        if (!again || !again->ticked) continue;
        if (!again->phone.isEmpty() && !again->finished() && !finished_.count(again->key))
            askForResult(*again);
        if (!worker.sleep(kTickedRowPauseMs)) return;
    }
    worker.sleep(kPassPauseMs);
}

// A row still waiting ten minutes after renting is given back and marked, ticked or not.
void ResultPoller::stopIfOverdue(kernel::LoopWorker& worker, const SendRecord& row) {
    if (row.state != kStateSubmitted && row.state != kStateWaiting) return;
    if (finished_.count(row.key)) return;
    const QDateTime rentedAt = kernel::parseDateTimeText(row.rentedAt);
    if (kernel::elapsedSeconds(rentedAt, kernel::clock().now()) <= kLimitSeconds) return;
    kernel::fetchText(releaseUrl(access_, row.projectId, row.phone));
    finished_.insert(row.key);
    changeLater(list_, row.key, [](SendRecord& r) {
        r.state = kStateTimedOut;
        r.sendStatus = kStopText;
    });
    worker.sleep(kStopPauseMs);
}

void ResultPoller::askForResult(const SendRecord& row) {
    const QString body = kernel::fetchText(resultUrl(access_, row.projectId, row.phone));
    const ResultReply reply = readResultReply(body);
    switch (reply.kind) {
        case ResultReply::Kind::Unusable:
            changeLater(list_, row.key, [body](SendRecord& r) { r.result = body; });
            break;
        case ResultReply::Kind::Final: {
            finished_.insert(row.key);
            const QString at = kernel::dateTimeText(kernel::clock().now());
            changeLater(list_, row.key, [reply, at](SendRecord& r) {
                r.state = reply.state;
                r.result = reply.text;
                r.sendStatus = at;
                r.ticked = false;
            });
            break;
        }
        case ResultReply::Kind::Pending:
            break;  // asked again in the next pass
    }
}

}  // namespace sending
