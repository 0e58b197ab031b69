#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QMutex>
#include <QQueue>

#include "kernel/gui_thread.h"

namespace ui {
namespace {
struct Recorder {
    QMutex mutex;
    bool active = false;
    QQueue<MsgAnswer> answers;
    QList<ShownMessage> shown;
};
Recorder& recorder() {
    static Recorder r;
    return r;
}

// OkCancel also defaults to Ok, so a test that wants a refusal must queue it.
MsgAnswer defaultAnswer(MsgButtons buttons) {
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

MsgAnswer showBox(const ShownMessage& m) {
    QMessageBox box(m.icon == MsgIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon, m.caption,
                    m.text, QMessageBox::NoButton, QApplication::activeWindow());
    switch (m.buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            return MsgAnswer::Cancel;
    }
}
}  // namespace

MsgAnswer showMessage(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption) {
    const ShownMessage message{text, caption, icon, buttons};
    {
        Recorder& r = recorder();
        QMutexLocker lock(&r.mutex);
        if (r.active) {
            r.shown.append(message);
            return r.answers.isEmpty() ? defaultAnswer(buttons) : r.answers.dequeue();
        }
    }
    return kernel::onGui([&] { return showBox(message); });
}

// Leftover answers and messages are dropped, so answers must be queued after this call.
void installMessageRecorder() {
    QMutexLocker lock(&recorder().mutex);
    recorder().active = true;
    recorder().answers.clear();
    recorder().shown.clear();
}

// The recorded messages stay readable after removal; the next install clears them.
void removeMessageRecorder() {
    QMutexLocker lock(&recorder().mutex);
    recorder().active = false;
}

// Answers are used first in, first out, one for each message.
void queueAnswer(MsgAnswer answer) {
    QMutexLocker lock(&recorder().mutex);
    recorder().answers.enqueue(answer);
}

QList<ShownMessage> shownMessages() {
    QMutexLocker lock(&recorder().mutex);
    return recorder().shown;
}

// Queued answers and the active state are kept, so a test can check its next step separately.
void clearShownMessages() {
    QMutexLocker lock(&recorder().mutex);
    recorder().shown.clear();
}

}  // namespace ui
