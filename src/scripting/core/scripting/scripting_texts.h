#pragma once

#include <QString>

#include "scripting/bus_names.h"

namespace kernel {
class ClientSettings;
}

// What the interface says, in the words the client's windows use.
namespace scripting {

inline const QString kMenuItemCaption = QStringLiteral("本机自动化接口(G)");
inline const QString kDisabledText =
    QStringLiteral("本机自动化接口未开启：请在主窗口的[系统设置] → 本机自动化接口(G)中开启。");
inline const QString kNotLoggedInText = QStringLiteral("客户端尚未登录，请先在客户端登录。");

QString busyText(int channel);
QString timedOutText(const QString& number, uint seconds);
QString givenBackText(const QString& number);
// The status bar's piece once a script has rented in this login ("自动化：本次 N 个"); empty before.
QString automationStatusText(int rentedByScripts);

// Whether the user switched the interface on for `user`; off until then. Kept per account in the
// store's settings file.
bool readScriptingEnabled(const kernel::ClientSettings& settings, const QString& user);
void writeScriptingEnabled(kernel::ClientSettings& settings, const QString& user, bool enabled);

}  // namespace scripting
