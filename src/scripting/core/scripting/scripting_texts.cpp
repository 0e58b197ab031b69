#include "scripting/scripting_texts.h"

#include "kernel/client_settings.h"

namespace scripting {
namespace {
// One group per account, its name spelt in hex so that no account name reaches another group.
QString keyOf(const QString& user) {
    return QStringLiteral("scripting/") + QString::fromLatin1(user.toUtf8().toHex()) + QStringLiteral("/enabled");
}
}  // namespace

QString busyText(int channel) {
    return QStringLiteral("通道%1正在取号，请在当前取号结束后再试。").arg(channel);
}

QString timedOutText(const QString& number, uint seconds) {
    return QStringLiteral("号码%1在%2秒内未收到验证码。").arg(number).arg(seconds);
}

QString givenBackText(const QString& number) {
    return QStringLiteral("号码%1已释放，不会再收到验证码。").arg(number);
}

QString automationStatusText(int rentedByScripts) {
    return rentedByScripts > 0 ? QStringLiteral("自动化：本次 %1 个").arg(rentedByScripts) : QString();
}

bool readScriptingEnabled(const kernel::ClientSettings& settings, const QString& user) {
    return settings.value(keyOf(user), false).toBool();
}

void writeScriptingEnabled(kernel::ClientSettings& settings, const QString& user, bool enabled) {
    settings.setValue(keyOf(user), enabled);
}

}  // namespace scripting
