#pragma once

#include <QString>
#include <QStringList>

namespace store {

// The record directory levels of a key: its GBK bytes as unsigned decimal numbers, joined in pairs from
// the first byte; an odd last byte is a level by itself. "所有" gives {"203249", "211208"}. Keys whose
// pairs print to the same digits (bytes 1,23 and 12,3) share their levels.
QStringList recordLevels(const QString& key);

// Joins path parts with "/" and collapses every run of separators to one.
QString joinPath(const QStringList& parts);

// The file name of a field inside its record directory.
QString fieldFileName(const QString& field);

}  // namespace store
