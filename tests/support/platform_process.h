#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// Starts the simulated platform as a process of its own (lanque-platform, next to the running program)
// on a loopback address drawn at random, with SMS that never arrive, so that what is measured in this
// process is the client alone. The address, or empty when it did not report ready within 10 s.
QString startPlatformProcess(QProcess& platform, int portOffset, int webPort);

}  // namespace testsupport
