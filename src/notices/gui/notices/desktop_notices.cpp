#include "notices/desktop_notices.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <QSystemTrayIcon>

#include "net/text_routines.h"
#include "notices/notification_service.h"

namespace notices {
namespace {

// The one notifier of the application: the service first, the tray's balloon next, the log box last.
class DesktopNotifier : public QObject {
public:
    explicit DesktopNotifier(QObject* parent) : QObject(parent), service_(new NotificationService(this)) {}

    QString sender = QCoreApplication::applicationName();

    void show(DesktopNotice notice, std::function<void(NoticeWay)> shown) {
        notice.text = net::shownText(notice.text);
        NotificationService::Request request;
        request.appName = sender;
        request.title = notice.title;
        request.text = notice.text;
        request.actionCaption = notice.actionCaption;
        request.action = notice.action;
        request.sent = [this, notice, shown](bool taken) {
            const NoticeWay way = taken ? NoticeWay::NotificationService : showWithoutService(notice);
            if (shown) shown(way);
        };
        service_->send(std::move(request));
    }

private:
    NoticeWay showWithoutService(const DesktopNotice& notice) {
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            tray()->showMessage(notice.title, notice.text);
            return NoticeWay::Tray;
        }
        if (notice.logBox) {
            notice.logBox->appendPlainText(notice.title + QStringLiteral("：") + notice.text);
            return NoticeWay::LogBox;
        }
        return NoticeWay::Nowhere;
    }

    QSystemTrayIcon* tray() {
        if (!tray_) {
            QIcon icon = QApplication::windowIcon();
            if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
            tray_ = new QSystemTrayIcon(icon, this);
            tray_->show();
        }
        tray_->setToolTip(sender);
        return tray_;
    }

    NotificationService* service_;
    QSystemTrayIcon* tray_ = nullptr;
};

DesktopNotifier& notifier() {
    static QPointer<DesktopNotifier> holder;
    if (!holder) holder = new DesktopNotifier(QCoreApplication::instance());
    return *holder;
}
}  // namespace

void notifyDesktop(DesktopNotice notice, std::function<void(NoticeWay)> shown) {
    notifier().show(std::move(notice), std::move(shown));
}

void setNoticeSender(const QString& name) {
    notifier().sender = name;
}

}  // namespace notices
