#include "send/result_poller.h"

#include <optional>
#include <set>
#include <vector>

#include "kernel/clock.h"
#include "kernel/date_time_text.h"
#include "kernel/row_fetches.h"
#include "net/http_request.h"
#include "send/send_give_back.h"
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

kernel::Work<std::optional<SendRecord>> findRow(QPointer<SendList> list, quint64 key) {
    co_return co_await kernel::onGui(list,
                                     [key](SendList& l) -> std::optional<SendRecord> { return l.find(key); });
}

// A row still waiting ten minutes after renting is given back and marked, ticked or not.
bool overdue(const SendRecord& row) {
    if (row.state != kStateSubmitted && row.state != kStateWaiting) return false;
    return kernel::elapsedSeconds(row.rentedAt, kernel::clock().now()) > kLimitSeconds;
}

// The row is marked stopped only once the platform answered its give-back; without an answer it stays,
// "释放失败", for the next release-all or closing.
kernel::Work<void> stopOverdue(QPointer<SendList> list, kernel::PlatformAccess access, SendRecord row) {
    const renting::GiveBackResult result =
        co_await giveBackNumber(std::move(access), row.projectId, row.phone, renting::GiveBack::Release);
    changeLater(list, row.key, [result](SendRecord& r) {
        const bool answered = result.outcome != renting::GiveBackOutcome::NoAnswer;
        r.state = answered ? kStateTimedOut : kStateReleaseFailed;
        r.giveBackFailure = result.failure;
        r.sendStatus = kStopText;
        r.ticked = false;
    });
}

// Asks for one row's result; true when the answer was final.
kernel::Work<bool> askForResult(QPointer<SendList> list, kernel::PlatformAccess access, SendRecord row) {
    const QString body = co_await net::getText(resultUrl(access, row.projectId, row.phone));
    const ResultReply reply = readResultReply(body);
    switch (reply.kind) {
        case ResultReply::Kind::Unusable:
            changeLater(list, row.key, [body](SendRecord& r) { r.result = body; });
            co_return false;
        case ResultReply::Kind::Final: {
            const QString at = kernel::dateTimeText(kernel::clock().now());
            changeLater(list, row.key, [reply, at](SendRecord& r) {
                r.state = finalState(reply.state);
                r.result = reply.text;
                r.sendStatus = at;
                r.ticked = false;
            });
            co_return true;
        }
        case ResultReply::Kind::Pending:
            break;  // asked again in the next pass
    }
    co_return false;
}

using Finished = std::shared_ptr<std::set<quint64>>;

// One row's turn beside the loop: its result asked for (a row past its ten minutes once more first),
// then, when it is still waiting past the limit, its give-back.
kernel::Work<void> askThenStop(QPointer<SendList> list, kernel::PlatformAccess access, SendRecord row,
                               bool ask, bool stop, Finished finished) {
    if (ask) {
        const bool final = co_await askForResult(list, access, row);
        if (final) {
            finished->insert(row.key);
            co_return;
        }
    }
    if (!stop) co_return;
    co_await stopOverdue(list, access, row);
    finished->insert(row.key);
}

kernel::Work<void> pollResults(QPointer<SendList> list, kernel::PlatformAccess access,
                               std::shared_ptr<kernel::RowFetches> fetches) {
    // Rows this poller finished (stopped or answered), left alone even before the list shows the change.
    const Finished finished = std::make_shared<std::set<quint64>>();
    for (;;) {
        const std::vector<SendRecord> atStart =
            co_await kernel::onGui(list, [](SendList& l) { return l.records(); });
        std::set<quint64> present;
        for (const SendRecord& r : atStart) present.insert(r.key);
        std::erase_if(*finished, [&](quint64 key) { return !present.count(key); });

        for (const SendRecord& first : atStart) {
            const std::optional<SendRecord> current = co_await findRow(list, first.key);
            if (!current || !isPolledProjectId(current->projectId)) continue;  // removed meanwhile
            // Its request is still out: no second one, and no pause for it.
            if (fetches->busy(current->key) || finished->count(current->key)) continue;
            const bool stop = overdue(*current);
            const bool ask = current->ticked && !current->phone.isEmpty() && !current->finished();
            if (!stop && !ask) {
                if (current->ticked) co_await kernel::pause(kTickedRowPauseMs);
                continue;
            }
            // Named first: GCC 12 mishandles a coroutine's temporary argument inside a co_await expression.
            kernel::Work<void> turn = askThenStop(list, access, *current, ask, stop, finished);
            co_await fetches->start(current->key, std::move(turn));
            co_await kernel::pause(stop ? kStopPauseMs : kTickedRowPauseMs);
        }
        co_await kernel::pause(kPassPauseMs);
    }
}
}  // namespace

ResultPoller::ResultPoller(SendList* list, kernel::PlatformAccess access, QObject* parent)
    : QObject(parent), list_(list), access_(std::move(access)) {}

ResultPoller::~ResultPoller() {
    stop();
}

void ResultPoller::start() {
    if (started_) return;
    started_ = true;
    tasks_.startLoop(pollResults(list_, access_, std::make_shared<kernel::RowFetches>(tasks_.starter())));
}

void ResultPoller::stop() {
    started_ = false;
    tasks_.cancelAll();
}

}  // namespace sending
