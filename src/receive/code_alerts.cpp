#include "receive/code_alerts.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSettings>
#include <QStyle>
#include <QSystemTrayIcon>

#include "app/session.h"

namespace receive {
namespace {
const QString kAutoCopyKey = QStringLiteral("receive/autoCopyCode");

QString settingsPath() {
    return app::session().storeDir + QStringLiteral("/client.ini");
}
}  // namespace

CodeAlerts::CodeAlerts(QObject* parent) : QObject(parent) {}

void CodeAlerts::codeArrived(const QString& number, const QString& code) {
    if (autoCopyEnabled()) QGuiApplication::clipboard()->setText(code);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (!tray_) {
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
        tray_ = new QSystemTrayIcon(icon, this);
        tray_->setToolTip(app::session().productName);
        tray_->show();
    }
    tray_->showMessage(QStringLiteral("验证码已到达"),
                       QStringLiteral("号码 %1 的验证码：%2").arg(number, code));
}

bool CodeAlerts::autoCopyEnabled() {
    return QSettings(settingsPath(), QSettings::IniFormat).value(kAutoCopyKey, false).toBool();
}

void CodeAlerts::setAutoCopyEnabled(bool enabled) {
    {
        QSettings s(settingsPath(), QSettings::IniFormat);
        s.setValue(kAutoCopyKey, enabled);
    }
    // Like every file of the store: the user's alone.
    QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace receive
