#pragma once

#include <QString>
#include <QStringList>

namespace net {

// Routines that read the platform's answers. Positions are 1-based character positions of the text
// (the wire counts bytes, but every caller passes the default, the start of the text).

// The text between the first `front` marker at or after `start` and the next `back` marker after it. The
// token "#引号" in either marker stands for a double quote. Case-insensitive unless `caseSensitive`. "" when
// either marker is missing.
QString textBetween(const QString& text, QString front, QString back, int start = 1,
                    bool caseSensitive = false);

// The text after the last occurrence of `marker`; "" when it does not occur. Case-sensitive unless
// `caseInsensitive`.
QString textAfterLast(const QString& text, const QString& marker, bool caseInsensitive = false);

// The text left of the first occurrence of `marker`; "" when it does not occur.
QString textBefore(const QString& text, const QString& marker);

// Decodes "%XY" escapes (hex digits in either case) in the text's GBK bytes, then reads the bytes as
// UTF-8. "+" stays "+".
QString percentDecode(const QString& text);

// Every UTF-8 byte of the text as "%" + two upper-case hex digits.
QString percentEncode(const QString& text);

// The text without any ASCII space or full-width space (U+3000).
QString removeSpaces(const QString& text);

// True when `text` holds a character that would cut its pair or break the request line once inserted
// into a request target ("&" or a control character). "/", "?", "#", "=", "%" are data to the platform;
// a space is escaped on the wire and allowed.
bool holdsRequestSeparator(const QString& text);

// The text without leading and trailing ASCII spaces and full-width spaces (U+3000); tabs and line breaks
// stay.
QString trimSpaces(const QString& text);

// At most this many characters of a platform's text are shown in a list cell, a log box, a message box
// or a notice; what is kept (the journal, the clipboard) keeps the whole text.
inline constexpr qsizetype kShownTextChars = 2000;

// The text as a window shows it: whole when short enough, else its first kShownTextChars characters and
// "…", so no answer of the platform can hold the window while it is laid out.
QString shownText(const QString& text);

// Splits at `sep`. An empty text has no field, and a trailing empty field (the answer ended with the
// separator) is dropped: "1|a|" gives ["1", "a"].
QStringList splitFields(const QString& text, const QString& sep);

}  // namespace net
