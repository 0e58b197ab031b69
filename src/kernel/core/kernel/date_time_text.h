#pragma once

#include <QDateTime>
#include <QString>

namespace kernel {

// The date-time text the lists store and read back: "2026年12月4日9时5分7秒", numbers without leading zeros,
// trailing zero time parts left off ("…13时20分", "…13时", midnight gives the date alone).
QString dateTimeText(const QDateTime& time);
// Reads any form written by dateTimeText back; invalid for other texts.
QDateTime parseDateTimeText(const QString& text);
// Whole seconds from `from` to `to`, rounded to the nearest second; 0 when either is invalid.
qint64 elapsedSeconds(const QDateTime& from, const QDateTime& to);

}  // namespace kernel
