#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kernel {

// Rows as a CSV file: UTF-8 with a byte-order mark (so spreadsheet programs read the Chinese), CR LF line
// ends, and a field quoted when it holds a comma, a quote or a line break (quotes doubled). A field that
// begins with "=", "+", "-", "@", a tab or a carriage return gets a leading "'" so no spreadsheet runs it.
QByteArray csvBytes(const QList<QStringList>& rows);

}  // namespace kernel
