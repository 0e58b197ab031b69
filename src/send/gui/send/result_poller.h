#pragma once

#include <QObject>
#include <QPointer>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "send/send_record.h"

namespace sending {

class SendList;

// Follows the outcome of the ticked send rows: a pass every 2000 ms asks the platform about each ticked,
// unfinished row, and gives back any row still waiting ten minutes after it was rented.
//
// One endless workflow: it reads the rows on the GUI thread before each step, by key, and hands its
// results back as queued changes by key, so a row removed meanwhile is skipped.
class ResultPoller : public QObject {
    Q_OBJECT
public:
    ResultPoller(SendList* list, kernel::PlatformAccess access, QObject* parent = nullptr);
    ~ResultPoller() override;

    void start();
    // Ends the loop at once.
    void stop();

private:
    QPointer<SendList> list_;
    const kernel::PlatformAccess access_;
    bool started_ = false;
    kernel::Tasks tasks_{this};
};

}  // namespace sending
