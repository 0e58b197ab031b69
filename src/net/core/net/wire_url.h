#pragma once

#include <QByteArray>

// URLs as they go on the wire: the authority to connect to and the raw request target.
namespace net {

// A URL as it goes on the wire: the connection goes to the authority of `origin`, and `target` is the
// raw request target, so GBK bytes, "#", "&" and "=" are sent as they are.
struct WireUrl {
    QByteArray scheme;    // lower case
    QByteArray origin;    // "scheme://authority/"
    QByteArray host;      // lower case, without port and user info
    quint16 port = 0;     // the authority's port, else the scheme's (80, 443)
    QByteArray userInfo;  // what stands before "@" in the authority, as written
    QByteArray target;    // starts with "/"; escaped with escapeRequestTarget
};
// `url` is the URL's bytes (GBK). A URL without "://" gets an empty origin.
WireUrl splitWireUrl(const QByteArray& url);

// Percent-escapes the bytes that would break the request line or inject a header (below 0x21, and
// 0x7F); every other byte is kept.
QByteArray escapeRequestTarget(const QByteArray& raw);

// The URL a "Location" value points to, seen from `currentUrl`, resolved as a URI reference: "?q" keeps
// the current path, "g" and "../g" replace the last segment or climb, "." and ".." segments are removed.
// The platform's targets carry "#" as data, so only a reference that starts with "#" is a fragment
// (which never goes on the wire: the current URL stays).
QByteArray resolveRedirect(const QByteArray& currentUrl, const QByteArray& location);

}  // namespace net
