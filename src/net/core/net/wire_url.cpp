/*
 * Takes URLs apart for the wire and works out where a redirect leads. Both jobs are done on raw
 * bytes, so text outside ASCII passes through unconverted. splitWireUrl yields the parts of an
 * absolute URL, with the target already escaped; resolveRedirect builds on it, joining a relative
 * reference to the current origin and path and taking out dot segments. Its result can be split
 * again for the next hop, because escaping a second time changes nothing.
 */
#include "net/wire_url.h"

#include <QList>

#include <algorithm>

namespace net {
namespace {

bool startsWithNoCase(const QByteArray& text, const char* prefix) {
    return text.toLower().startsWith(prefix);
}

// A colon counts only after a letter followed by letters, digits, '+', '-' or '.': "mailto:x" has
// a scheme, while "a/b:c" fails at the slash and stays a relative path.
bool hasScheme(const QByteArray& reference) {
    const qsizetype colon = reference.indexOf(':');
    if (colon <= 0) return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const char c = reference[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

// The path and the query ("?..." or empty) of a target or reference.
std::pair<QByteArray, QByteArray> pathAndQuery(const QByteArray& text) {
    const qsizetype query = text.indexOf('?');
    if (query < 0) return {text, {}};
    return {text.left(query), text.mid(query)};
}

// "." and ".." segments taken out of a path, as URI references require.
QByteArray withoutDotSegments(const QByteArray& path) {
    QList<QByteArray> out;
    const QList<QByteArray> segments = path.split('/');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QByteArray& segment = segments[i];
        const bool last = i == segments.size() - 1;
        if (segment == ".") {
            // A final "." or ".." leaves a trailing slash: "/a/b/.." becomes "/a/".
            if (last) out.append(QByteArray());
        } else if (segment == "..") {
            // The size test protects the empty first segment that stands for the leading slash:
            // "/../x" splits into "", ".." and "x" and gives "/x".
            if (out.size() > 1) out.removeLast();
            if (last) out.append(QByteArray());
        } else {
            out.append(segment);
        }
    }
    QByteArray joined = out.join('/');
    if (path.startsWith('/') && !joined.startsWith('/')) joined.prepend('/');
    return joined;
}

// Where the authority of an absolute URL ends (the path, query or end begins there).
qsizetype authorityEnd(const QByteArray& url, qsizetype authorityStart) {
    qsizetype end = url.size();
    for (const char stop : {'/', '?', '#'}) {
        const qsizetype at = url.indexOf(stop, authorityStart);
        if (at >= 0) end = std::min(end, at);
    }
    return end;
}

// An absolute URL with its path cleaned of dot segments.
QByteArray cleaned(const QByteArray& url) {
    const qsizetype schemeEnd = url.indexOf("://");
    if (schemeEnd <= 0) return url;
    const qsizetype end = authorityEnd(url, schemeEnd + 3);
    const auto [path, query] = pathAndQuery(url.mid(end));
    if (!path.startsWith('/')) return url;
    return url.left(end) + withoutDotSegments(path) + query;
}

}  // namespace

WireUrl splitWireUrl(const QByteArray& url) {
    WireUrl wire;
    const qsizetype schemeEnd = url.indexOf("://");
    if (schemeEnd <= 0) return wire;
    wire.scheme = url.left(schemeEnd).toLower();
    const qsizetype authorityStart = schemeEnd + 3;
    const qsizetype end = authorityEnd(url, authorityStart);
    const QByteArray authority = url.mid(authorityStart, end - authorityStart);
    // The origin keeps user info and port as written and ends in a slash, which resolveRedirect
    // chops off again. It stays empty for a URL without "://", and transfer stops on that.
    wire.origin = wire.scheme + "://" + authority + "/";

    // The last '@' divides, so user info may hold one itself. With none, at is -1 and mid(0) takes
    // the whole authority.
    const qsizetype at = authority.lastIndexOf('@');
    if (at >= 0) wire.userInfo = authority.left(at);
    const QByteArray hostPort = authority.mid(at + 1);
    QByteArray portText;
    // The colons inside brackets belong to an IPv6 address: "[::1]:8080" gives close 4, host
    // "[::1]" and port text "8080".
    if (hostPort.startsWith('[')) {
        const qsizetype close = hostPort.indexOf(']');
        wire.host = hostPort.left(close + 1);
        if (close >= 0 && hostPort.mid(close + 1).startsWith(':')) portText = hostPort.mid(close + 2);
    } else {
        const qsizetype colon = hostPort.indexOf(':');
        wire.host = colon >= 0 ? hostPort.left(colon) : hostPort;
        if (colon >= 0) portText = hostPort.mid(colon + 1);
    }
    wire.host = wire.host.toLower();
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    // An absent port falls back on the scheme's, 443 or 80; text that is no number from 1 to 65535
    // leaves the field untouched.
    if (ok && port > 0 && port <= 65535)
        wire.port = static_cast<quint16>(port);
    else if (portText.isEmpty())
        wire.port = wire.scheme == "https" ? 443 : 80;

    QByteArray rest = url.mid(end);
    if (!rest.startsWith('/')) rest.prepend('/');
    wire.target = escapeRequestTarget(rest);
    return wire;
}

QByteArray escapeRequestTarget(const QByteArray& raw) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(raw.size());
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        // A space, 0x20, becomes "%20". '%' itself stays, so escapes already present are not
        // escaped again, and so do bytes from 0x80 up.
        if (byte < 0x21 || byte == 0x7F) {
            out.append('%');
            out.append(kDigits[byte >> 4]);
            out.append(kDigits[byte & 0x0F]);
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray resolveRedirect(const QByteArray& currentUrl, const QByteArray& location) {
    const QByteArray loc = location.trimmed();
    if (startsWithNoCase(loc, "http://") || startsWithNoCase(loc, "https://") || hasScheme(loc))
        return cleaned(loc);
    const WireUrl current = splitWireUrl(currentUrl);
    if (loc.startsWith("//")) return cleaned(current.scheme + ":" + loc);
    const QByteArray origin = current.origin.chopped(1);
    if (loc.isEmpty() || loc.startsWith('#')) return origin + current.target;
    const auto [basePath, baseQuery] = pathAndQuery(current.target);
    if (loc.startsWith('?')) return origin + basePath + loc;
    const auto [path, query] = pathAndQuery(loc);
    if (path.startsWith('/')) return origin + withoutDotSegments(path) + query;
    // Keeps the path up to and including its last slash: from "/a/b", the reference "c" gives
    // "/a/c" and "../c" gives "/c".
    const QByteArray directory = basePath.left(basePath.lastIndexOf('/') + 1);
    return origin + withoutDotSegments(directory + path) + query;
}

}  // namespace net
