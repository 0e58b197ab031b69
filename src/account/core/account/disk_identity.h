#pragma once

#include <QString>

namespace account {

// The serial number of the computer's first fixed disk as Linux reports it (sysfs, then the udev
// by-id names), reduced to letters, digits, ".", "_" and "-"; "" when nothing readable is found. `root`
// is the file-system root to read from (tests give a prepared tree).
QString firstDiskSerial(const QString& root = QStringLiteral("/"));

}  // namespace account
