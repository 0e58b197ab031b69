#pragma once

#include <QObject>
#include <QPointer>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "kernel/platform_access.h"
#include "kernel/workers.h"
#include "send/send_record.h"

namespace sending {

class SendList;

// Follows the outcome of the ticked send rows: a pass every 2000 ms asks the platform about each ticked,
// unfinished row, and gives back any row still waiting ten minutes after it was rented.
//
// The worker never touches the list: it reads a copy that the GUI thread renews on every change, and
// hands its results back as queued changes by key, so a row removed meanwhile is skipped.
class ResultPoller : public QObject {
    Q_OBJECT
public:
    ResultPoller(SendList* list, kernel::PlatformAccess access, QObject* parent = nullptr);
    ~ResultPoller() override;

    void start();
    void stop();

private:
    void copyRows();
    std::vector<SendRecord> rows() const;
    std::optional<SendRecord> row(quint64 key) const;
    void pass(kernel::LoopWorker& worker);
    void stopIfOverdue(kernel::LoopWorker& worker, const SendRecord& row);
    void askForResult(const SendRecord& row);

    QPointer<SendList> list_;
    const kernel::PlatformAccess access_;
    mutable std::mutex mutex_;
    std::vector<SendRecord> copy_;
    // Worker only: rows this poller finished (stopped or answered), left alone even before the list
    // shows the change.
    std::set<quint64> finished_;
    kernel::LoopWorker worker_;
};

}  // namespace sending
