#include "notices/notification_service.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>
#include <memory>

#include "notices/desktop_notices.h"

namespace notices {
namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kActionKey = QStringLiteral("copy");
// Buttons of notices the service never reported closed are forgotten beyond this many.
constexpr std::size_t kMaxButtons = 100;

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// Runs `then(reply)` on the GUI thread when the call of `message` is answered or has waited too long.
template <class Then>
void callAsync(QObject* context, const QDBusMessage& message, Then then) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, kServiceWaitMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, then](QDBusPendingCallWatcher*) {
                         watcher->deleteLater();
                         then(watcher->reply());
                     });
}
}  // namespace

NotificationService::NotificationService(QObject* parent) : QObject(parent) {}

void NotificationService::send(Request request) {
    // The first use connects to the session bus; without one there is no service.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (request.sent) request.sent(false);
        return;
    }
    if (!listening_) {
        // From any sender: a service started later sends from another name. The sender is checked when
        // a button is pressed.
        listening_ = bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                 SLOT(onActionInvoked(uint, QString))) &&
                     bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                                 SLOT(onNotificationClosed(uint, uint)));
    }
    // Every notice asks first: the service may have gone, or been replaced by one that reads the text
    // otherwise, since the last one.
    auto shared = std::make_shared<Request>(std::move(request));
    callAsync(this, call(QStringLiteral("GetCapabilities")), [this, shared](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            if (shared->sent) shared->sent(false);
            return;
        }
        const QStringList capabilities = reply.arguments().at(0).toStringList();
        notify(std::move(*shared), capabilities.contains(QStringLiteral("body-markup")));
    });
}

namespace {
// The notices' icon as a file: the one installed beside the executable, else the build tree's, so that a
// client not installed yet shows it too (a name would make the daemon look for a theme icon that is not
// there). The name where neither file is found.
QString noticeIcon() {
    static const QString icon = [] {
        const QString installed =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor/scalable/apps/lanque.svg");
        for (const QString& file : {installed, QStringLiteral(LANQUE_SOURCE_ICON)})
            if (QFileInfo::exists(file)) return QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath()).toString();
        return QStringLiteral("lanque");
    }();
    return icon;
}
}  // namespace

void NotificationService::notify(Request request, bool markup) {
    QStringList actions;
    if (!request.actionCaption.isEmpty() && request.action) actions << kActionKey << request.actionCaption;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("lanque"));
    QDBusMessage message = call(QStringLiteral("Notify"));
    // A service that reads markup would take a "<" or "&" of a platform text for a tag.
    const QString body = markup ? request.text.toHtmlEscaped() : request.text;
    message << request.appName << uint(0) << noticeIcon() << request.title << body << actions
            << hints << int(-1);
    auto sent = std::move(request.sent);
    auto action = actions.isEmpty() ? std::function<void()>() : std::move(request.action);
    callAsync(this, message, [this, sent, action](const QDBusMessage& reply) {
        const bool taken = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
        if (taken && action) keepButton(reply.arguments().at(0).toUInt(), {reply.service(), action});
        if (sent) sent(taken);
    });
}

void NotificationService::keepButton(uint id, Button button) {
    buttons_[id] = std::move(button);
    if (buttons_.size() > kMaxButtons) buttons_.erase(buttons_.begin());
}

void NotificationService::onActionInvoked(uint id, const QString& actionKey) {
    const auto it = buttons_.find(id);
    if (it == buttons_.end() || actionKey != kActionKey) return;
    // Any program on the bus can send the signal; only the service that shows the notice presses its button.
    if (!calledFromDBus() || message().service() != it->second.sender) return;
    const std::function<void()> action = it->second.action;
    action();
}

void NotificationService::onNotificationClosed(uint id, uint) {
    const auto it = buttons_.find(id);
    if (it != buttons_.end() && calledFromDBus() && message().service() == it->second.sender) buttons_.erase(it);
}

}  // namespace notices
