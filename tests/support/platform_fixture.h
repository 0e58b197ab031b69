#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "sim/platform.h"

namespace testsupport {

// A simulated platform of its own on a random loopback address, on ports it chose where they were free,
// a temporary store directory, and a session filled as after start-up and login, so a test can drive
// any handler against it.
class PlatformFixture {
public:
    explicit PlatformFixture(bool demoData = true, int smsDelayMs = 3000);
    ~PlatformFixture();

    sim::Platform& platform() { return *platform_; }
    bool started() const { return started_; }
    QString address() const;
    QString webHost() const;
    int portOffset() const { return platform_->portOffset(); }
    QString storeDir() const { return storeDir_.path(); }

    // Session fields of start-up (hosts, addresses, store) and of a login with this account.
    void fillSession(const QString& user = QStringLiteral("demo01"),
                     const QString& password = QStringLiteral("demo123"));

    // Raw request targets the platform received for `path` (optionally on one service port), as text.
    QStringList targets(const QString& path, int servicePort = 0) const;

private:
    std::unique_ptr<sim::Platform> platform_;
    QTemporaryDir storeDir_;
    bool started_ = false;
};

}  // namespace testsupport
