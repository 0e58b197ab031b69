#pragma once

#include <QString>

// What the web host's files may name as a host. A file that names anything else counts as no answer,
// so the fallbacks of start-up apply: a path, a user part, spaces or a scheme can never steer where the
// client's requests (and the account in them) go.
namespace app {

// A server list's body as the web host: "host" or "host:port" (letters, digits, dots, hyphens; port 1 to
// 65535), surrounding white space ignored. "" when the body is anything else.
QString webHostFromList(const QString& body);

// "/1/ip.txt" as the API host: a bare host, to which each service's port is appended. "" otherwise.
QString apiHostFromFile(const QString& body);

}  // namespace app
