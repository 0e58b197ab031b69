#include "receive/code_alerts.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSettings>
#include <QStyle>
#include <QSystemTrayIcon>

namespace receive {
namespace {
const QString kAutoCopyKey = QStringLiteral("receive/autoCopyCode");

QString settingsPath(const QString& storeDir) {
    return storeDir + QStringLiteral("/client.ini");
}
}  // namespace

CodeAlerts::CodeAlerts(QString storeDir, QString productName, QObject* parent)
    : QObject(parent), storeDir_(std::move(storeDir)), productName_(std::move(productName)) {}

void CodeAlerts::codeArrived(const QString& number, const QString& code) {
    if (autoCopyEnabled()) QGuiApplication::clipboard()->setText(code);
    notify(QStringLiteral("验证码已到达"), QStringLiteral("号码 %1 的验证码：%2").arg(number, code));
}

bool CodeAlerts::notify(const QString& title, const QString& text) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    if (!tray_) {
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
        tray_ = new QSystemTrayIcon(icon, this);
        tray_->setToolTip(productName_);
        tray_->show();
    }
    tray_->showMessage(title, text);
    return true;
}

bool CodeAlerts::autoCopyEnabled() const {
    return QSettings(settingsPath(storeDir_), QSettings::IniFormat).value(kAutoCopyKey, false).toBool();
}

void CodeAlerts::setAutoCopyEnabled(bool enabled) {
    {
        QSettings s(settingsPath(storeDir_), QSettings::IniFormat);
        s.setValue(kAutoCopyKey, enabled);
    }
    // Like every file of the store: the user's alone.
    QFile::setPermissions(settingsPath(storeDir_), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace receive
