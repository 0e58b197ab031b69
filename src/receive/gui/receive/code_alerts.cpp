#include "receive/code_alerts.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>

#include "notices/desktop_notices.h"

namespace receive {
namespace {
const QString kAutoCopyKey = QStringLiteral("receive/autoCopyCode");

QString settingsPath(const QString& storeDir) {
    return storeDir + QStringLiteral("/client.ini");
}
}  // namespace

CodeAlerts::CodeAlerts(QString storeDir, QObject* parent) : QObject(parent), storeDir_(std::move(storeDir)) {}

void CodeAlerts::codeArrived(const QString& number, const QString& code) {
    if (autoCopyEnabled()) QGuiApplication::clipboard()->setText(code);
    notices::DesktopNotice notice;
    notice.title = QStringLiteral("验证码已到达");
    notice.text = QStringLiteral("号码 %1 的验证码：%2").arg(number, code);
    notice.actionCaption = QStringLiteral("复制验证码");
    notice.action = [code] { QGuiApplication::clipboard()->setText(code); };
    notices::notifyDesktop(std::move(notice));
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
