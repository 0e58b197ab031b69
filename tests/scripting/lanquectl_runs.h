#pragma once

#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <memory>

#include "session_bus.h"

// lanquectl as a script on the test's bus runs it: its exit code, its lines on standard output and what
// it said on standard error.
namespace ctltest {

struct Run {
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

inline std::unique_ptr<QProcess> start(const testsupport::PrivateSessionBus& bus, const QString& home,
                                       const QStringList& arguments) {
    return testsupport::startOnBus(bus, home, QStringLiteral(LANQUECTL), arguments);
}

// Runs the event loop (the client answers from this process) until lanquectl has ended; one that has not
// ended by then is killed and counts as exit -1 (a running process's exit code would read 0).
inline Run finish(QProcess& p, int timeoutMs = 60000) {
    QSignalSpy ended(&p, &QProcess::finished);
    if (p.state() != QProcess::NotRunning && !ended.wait(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        return {-1, {}, QStringLiteral("lanquectl did not end within %1 ms").arg(timeoutMs)};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QString::fromUtf8(p.readAllStandardError())};
}

inline Run run(const testsupport::PrivateSessionBus& bus, const QString& home, const QStringList& arguments) {
    std::unique_ptr<QProcess> p = start(bus, home, arguments);
    return p ? finish(*p) : Run{};
}

}  // namespace ctltest
