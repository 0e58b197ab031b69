#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace notices {

// The desktop's notification service (org.freedesktop.Notifications) as the client uses it: every call
// is asynchronous and bounded, so a missing or hanging service costs a notice its way, never a wait.
class NotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    struct Request {
        QString appName;
        QString title;
        QString text;
        QString actionCaption;          // empty: no button
        std::function<void()> action;   // run when the button is clicked
        std::function<void(bool)> sent; // true once the service took it, false when it did not answer
    };

    explicit NotificationService(QObject* parent = nullptr);

    // Hands `request` to the service; its `sent` tells the outcome on the GUI thread.
    void send(Request request);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Button {
        QString sender;  // the service's unique bus name: only it may press the button
        std::function<void()> action;
    };

    // `markup`: the service reads the body as markup.
    void notify(Request request, bool markup);
    void keepButton(uint id, Button button);

    bool listening_ = false;
    std::map<uint, Button> buttons_;
};

}  // namespace notices
