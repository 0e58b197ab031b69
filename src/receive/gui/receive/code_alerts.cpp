#include "receive/code_alerts.h"

#include <QClipboard>
#include <QGuiApplication>

#include "kernel/client_settings.h"
#include "notices/desktop_notices.h"

namespace receive {
namespace {
const QString kAutoCopyKey = QStringLiteral("receive/autoCopyCode");
}  // namespace

CodeAlerts::CodeAlerts(kernel::ClientSettings* settings, QObject* parent)
    : QObject(parent), settings_(settings) {}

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
    return settings_ && settings_->value(kAutoCopyKey, false).toBool();
}

void CodeAlerts::setAutoCopyEnabled(bool enabled) {
    if (settings_) settings_->setValue(kAutoCopyKey, enabled);
}

}  // namespace receive
