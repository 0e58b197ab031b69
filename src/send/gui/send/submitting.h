#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "send/send_projects.h"
#include "send/send_record.h"
#include "ui/unanswered_request.h"

namespace sending {

class SendController;
class SendList;

// Rows whose last submit may have reached the platform: ticked, still waiting, their submit unanswered.
// They are sent again only knowingly.
QList<SendRecord> doubtfulRows(const SendList& list);

// What one "确定发送" submits: the send number of every ticked row still waiting, by row key, each from a
// send number of its own project whatever project is chosen now (`choice`'s own numbers are filled in
// per row), and what is told of the rows that get none.
struct SubmitPlan {
    QHash<quint64, QString> numbers;
    QStringList untold;
};
SubmitPlan planSubmit(const SendList& list, SendNumberChoice choice, const QStringList& projectItems,
                      const QString& directory);

// A submit of the SMS for these numbers, as the questions about one without an answer name it.
ui::UnansweredRequest unansweredSubmit(const QStringList& phones);

// Submits the SMS for every ticked row still waiting, first to last, each from the send number chosen
// for it (`sendNumbers`, by row key; rows without one are not submitted). A submit whose answer did not
// come may have reached the platform: its row says so and is marked, and at the end the user is told and
// offered the rows.
kernel::Work<void> submitRun(kernel::PlatformAccess access, QPointer<SendController> self,
                             QPointer<SendList> list, QHash<quint64, QString> sendNumbers, QString content);

}  // namespace sending
