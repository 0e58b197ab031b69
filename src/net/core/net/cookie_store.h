#pragma once

#include <QByteArray>
#include <QString>

// The process-wide cookie store of fetchUrl: one "name=value; name=value" text per host. Thread-safe.
namespace net {

// The most cookies kept for one host: a flood of new names in an answer cannot grow what every later
// request sends (and the store file) without end. The names already held keep their places.
inline constexpr int kMostCookiesPerHost = 64;

// Merges two cookie texts: the entries of `base`, with an entry of `winning` replacing the one of the
// same name (in its place) and new names appended while fewer than kMostCookiesPerHost are held; a
// later new name is dropped. Empty entries are dropped. Linear in the length of both texts.
QByteArray mergeCookies(const QByteArray& base, const QByteArray& winning);

// The cookies of the "Set-Cookie" lines of a header block (each the text up to its first ";"), joined
// with "; ".
QByteArray receivedCookies(const QByteArray& headerBlock);

// The stored cookies of a host (lower case, no port); empty if none.
QByteArray storedCookies(const QByteArray& host);

// Replaces the stored cookies of a host and writes the store file, if one is set.
void storeCookies(const QByteArray& host, const QByteArray& cookies);

// Keeps the store in this file (mode 0600, rewritten after each change) and loads what it holds.
// An empty path keeps the store in memory only and forgets what it held.
void setCookieStoreFile(const QString& path);

}  // namespace net
