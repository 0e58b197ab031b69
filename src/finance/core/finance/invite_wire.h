#pragma once

#include <QString>

namespace finance {

// The invite link: the link file's text followed by the user name when the text holds "zc/?uid=", else "".
QString inviteLink(const QString& linkFile, const QString& userName);

}  // namespace finance
