#pragma once

#include <QString>
#include <optional>

#include "kernel/platform_access.h"

namespace projects {

// Drops one leading and one trailing CR LF, then collapses every run of blank or white-space-only lines
// between two lines into one line break (the expression "\n\s*\r").
QString removeBlankLines(QString text);

// Receive application: name and template as typed (checked before the blank lines go).
std::optional<QString> checkReceiveApplication(const QString& name, const QString& smsTemplate);
QString nameCheckUrl(const kernel::PlatformAccess& access, const QString& name, const QString& smsTemplate);
QString receiveApplicationUrl(const kernel::PlatformAccess& access, const QString& name,
                              const QString& smsTemplate);
// The name check's answer that ends the application before it is sent.
bool projectExists(const QString& nameCheckAnswer);
// What the user reads after the receive application was sent.
QString receiveApplicationMessage(const QString& answer);

// Send application: name and send numbers as typed.
std::optional<QString> checkSendApplication(const QString& name, const QString& sendNumbers);
QString sendApplicationUrl(const kernel::PlatformAccess& access, const QString& name,
                           const QString& sendNumbers);

}  // namespace projects
