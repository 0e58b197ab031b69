#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace testsupport {

// A session bus of the test's own: a bus daemon started in a temporary directory, without service files
// (nothing is started on demand), made the session bus of this process. Create it before anything uses
// the session bus, once per test program; it is killed when this object goes, and with the test process
// if that dies first.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    bool started() const { return !address_.isEmpty(); }
    QString address() const { return address_; }
    // A connection of its own to the bus, under `name` (a second program on the bus, for a test).
    QDBusConnection connect(const QString& name) const;

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
};

// A program on the private bus: `program` with `arguments`, its environment pointing at the bus and at
// a home of its own. Killed when this object goes, and with the test process.
std::unique_ptr<QProcess> startOnBus(const PrivateSessionBus& bus, const QString& home, const QString& program,
                                     const QStringList& arguments);
// dbus-monitor on the private bus, showing every signal the bus carries from the moment it started.
class SignalMonitor {
public:
    explicit SignalMonitor(const PrivateSessionBus& bus);
    ~SignalMonitor();
    SignalMonitor(const SignalMonitor&) = delete;
    SignalMonitor& operator=(const SignalMonitor&) = delete;
    // True once it is monitoring: what is sent from then on is shown.
    bool started() const { return started_; }
    // Everything this process sent on its session bus before now has been shown (a marker signal sent after
    // it came through). False when the marker did not come in time.
    bool caughtUp();
    // What it showed so far.
    QString shown();

private:
    bool waitUntilShown(const QString& text);
    QProcess process_;
    QString shown_;
    bool started_ = false;
    int markers_ = 0;
};

// Waits until `service` has (or, with `present` false, no longer has) an owner on the bus.
bool waitForService(const PrivateSessionBus& bus, const QString& service, bool present = true);

// The Secret Service of a keyring daemon on the private bus, its login keyring unlocked with a test
// password; its keyrings lie in a temporary home.
class SecretService {
public:
    explicit SecretService(const PrivateSessionBus& bus);
    ~SecretService();
    bool started() const { return started_; }

private:
    const PrivateSessionBus& bus_;
    QTemporaryDir home_;
    std::unique_ptr<QProcess> daemon_;
    bool started_ = false;
};

// A desktop notification service on the private bus that records what it is asked to show, and lets the
// test press a notice's button.
class FakeNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        QString appName;
        QString title;
        QString body;
        QStringList actions;
        QVariantMap hints;
        uint id = 0;
    };

    // Not yet on the bus: `start` registers it. `capabilities` is what GetCapabilities answers.
    explicit FakeNotificationService(const PrivateSessionBus& bus,
                                     QStringList capabilities = {QStringLiteral("actions"),
                                                                 QStringLiteral("body")});
    ~FakeNotificationService() override;

    bool start();
    void stop();
    // Notify calls are taken but never answered.
    void setHanging(bool hanging) { hanging_ = hanging; }

    const std::vector<Shown>& shown() const { return shown_; }
    // The service says the user clicked the button `actionKey` of notice `id`.
    void pressButton(uint id, const QString& actionKey);

public Q_SLOTS:
    QStringList GetCapabilities();
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    void CloseNotification(uint id);

private:
    QDBusConnection connection_;
    const QStringList capabilities_;
    std::vector<Shown> shown_;
    bool hanging_ = false;
    bool registered_ = false;
};

}  // namespace testsupport
