#pragma once

#include "kernel/tasks.h"
#include "ui/message_box.h"

namespace ui {

// The question of a workflow: the box shows on the GUI thread and the workflow resumes with the answer
// once the user has given it; no thread waits meanwhile. Without an application it answers Cancel.
kernel::Work<MsgAnswer> ask(QString text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                            QString caption = {}, QString about = {});
// The same for a question laid out in full (buttons with captions of their own).
kernel::Work<MsgAnswer> ask(ShownMessage message);
// A platform reply "status|text" asked as readReply reads it.
kernel::Work<MsgAnswer> askReply(QString reply);

}  // namespace ui
