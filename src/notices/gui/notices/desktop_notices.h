#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QPlainTextEdit;

namespace notices {

// A notice shown beside the windows: a code that arrived, numbers left rented at closing, a low balance.
struct DesktopNotice {
    QString title;
    QString text;
    // One button on the notice, where the desktop's notification service shows buttons: its caption and
    // what a click does (on the GUI thread, while the client runs). No caption, no button.
    QString actionCaption;
    std::function<void()> action;
    // The last resort, on a desktop with neither a notification service nor a tray: a line here.
    QPointer<QPlainTextEdit> logBox;
};

// How a notice reached the user.
enum class NoticeWay { NotificationService, Tray, LogBox, Nowhere };

// Shows `notice` through the desktop's notification service (org.freedesktop.Notifications on the
// session bus) where one answers, else as the tray icon's balloon, else as a line in its log box. Never
// waits: `shown`, if given, runs on the GUI thread once the way is known (at once without a session bus,
// after at most kServiceWaitMs when the service does not answer). GUI thread only.
void notifyDesktop(DesktopNotice notice, std::function<void(NoticeWay)> shown = {});

// How long a notice waits for the notification service before it takes the next way.
inline constexpr int kServiceWaitMs = 1000;

// The name the notices go out under (the service's application name, the tray's tool tip); the
// application's name until set. GUI thread.
void setNoticeSender(const QString& name);

}  // namespace notices
