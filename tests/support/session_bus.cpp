#include "session_bus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace testsupport {
namespace {
const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

// Starts a daemon that ends with the test, even when the test crashes. setpriv asks for the signal in
// the child and then becomes the program; a child-process modifier would run our code in the child
// before its exec, which Qt does in memory shared with this process, and under the thread sanitizer that
// leaves this process's main thread with its locks unseen for the rest of the test.
void startEndingWithTheTest(QProcess& process, const QString& program, const QStringList& arguments) {
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--pdeathsig"), QStringLiteral("KILL"), QStringLiteral("--"), program} +
                      arguments);
}

void kill(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(5000);
}

QString busConfig(const QString& dir) {
    return QStringLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:dir=%1</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n")
        .arg(dir);
}
}  // namespace

PrivateSessionBus::PrivateSessionBus() {
    if (!dir_.isValid()) return;
    QFile config(dir_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(busConfig(dir_.path()).toUtf8());
    config.close();
    startEndingWithTheTest(daemon_, QStringLiteral("dbus-daemon"),
                           {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                            QStringLiteral("--config-file=") + config.fileName()});
    if (!daemon_.waitForStarted(5000)) return;
    QByteArray line;
    for (QDeadlineTimer deadline(5000); !line.contains('\n') && !deadline.hasExpired();)
        if (daemon_.waitForReadyRead(100)) line += daemon_.readAllStandardOutput();
    if (!line.contains('\n')) return;
    address_ = QString::fromUtf8(line.trimmed());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
}

PrivateSessionBus::~PrivateSessionBus() {
    kill(daemon_);
}

QDBusConnection PrivateSessionBus::connect(const QString& name) const {
    return QDBusConnection::connectToBus(address_, name);
}

std::unique_ptr<QProcess> startOnBus(const PrivateSessionBus& bus, const QString& home, const QString& program,
                                     const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    process->setProcessEnvironment(env);
    startEndingWithTheTest(*process, program, arguments);
    if (!process->waitForStarted(5000)) return nullptr;
    return process;
}

bool waitForService(const PrivateSessionBus& bus, const QString& service, bool present) {
    QDBusConnection watcher = bus.connect(QStringLiteral("service-watcher"));
    bool reached = false;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20)) {
        QCoreApplication::processEvents();
        if (watcher.interface()->isServiceRegistered(service).value() == present) {
            reached = true;
            break;
        }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("service-watcher"));
    return reached;
}

SignalMonitor::SignalMonitor(const PrivateSessionBus& bus) {
    startEndingWithTheTest(process_, QStringLiteral("dbus-monitor"),
                           {QStringLiteral("--address"), bus.address(), QStringLiteral("type='signal'")});
    // A monitor gives up its own name on the bus once it is one, and shows that.
    started_ = process_.waitForStarted(5000) && waitUntilShown(QStringLiteral("member=NameLost"));
}

SignalMonitor::~SignalMonitor() {
    kill(process_);
}

bool SignalMonitor::caughtUp() {
    const QString member = QStringLiteral("CaughtUp%1").arg(++markers_);
    QDBusConnection::sessionBus().send(
        QDBusMessage::createSignal(QStringLiteral("/test/monitor"), QStringLiteral("test.Monitor"), member));
    return waitUntilShown(QStringLiteral("member=") + member);
}

QString SignalMonitor::shown() {
    shown_ += QString::fromUtf8(process_.readAllStandardOutput());
    return shown_;
}

bool SignalMonitor::waitUntilShown(const QString& text) {
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired();) {
        if (shown().contains(text)) return true;
        QCoreApplication::processEvents();
        process_.waitForReadyRead(20);
    }
    return shown().contains(text);
}

SecretService::SecretService(const PrivateSessionBus& bus) : bus_(bus) {
    if (!home_.isValid()) return;
    daemon_ = startOnBus(bus, home_.path(), QStringLiteral("gnome-keyring-daemon"),
                         {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"),
                          QStringLiteral("--unlock")});
    if (!daemon_) return;
    // The login keyring's password comes on standard input; it is created with it on the first run.
    daemon_->write("test-keyring-password");
    daemon_->waitForBytesWritten(5000);
    daemon_->closeWriteChannel();
    started_ = waitForService(bus, QStringLiteral("org.freedesktop.secrets"));
    if (!started_) qWarning("keyring daemon: %s", daemon_->readAllStandardError().constData());
}

SecretService::~SecretService() {
    if (!daemon_) return;
    kill(*daemon_);
    waitForService(bus_, QStringLiteral("org.freedesktop.secrets"), false);
}

FakeNotificationService::FakeNotificationService(const PrivateSessionBus& bus, QStringList capabilities)
    : connection_(bus.connect(QStringLiteral("fake-notifications"))), capabilities_(std::move(capabilities)) {}

FakeNotificationService::~FakeNotificationService() {
    stop();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
}

bool FakeNotificationService::start() {
    if (registered_) return true;
    registered_ = connection_.registerObject(kNotificationsPath, this, QDBusConnection::ExportAllSlots) &&
                  connection_.registerService(kNotifications);
    return registered_;
}

void FakeNotificationService::stop() {
    if (!registered_) return;
    connection_.unregisterService(kNotifications);
    connection_.unregisterObject(kNotificationsPath);
    registered_ = false;
}

void FakeNotificationService::pressButton(uint id, const QString& actionKey) {
    QDBusMessage signal = QDBusMessage::createSignal(kNotificationsPath, kNotifications,
                                                     QStringLiteral("ActionInvoked"));
    signal << id << actionKey;
    connection_.send(signal);
}

QStringList FakeNotificationService::GetCapabilities() {
    return capabilities_;
}

uint FakeNotificationService::Notify(const QString& appName, uint, const QString&, const QString& summary,
                                     const QString& body, const QStringList& actions, const QVariantMap& hints,
                                     int) {
    const uint id = static_cast<uint>(shown_.size()) + 1;
    shown_.push_back({appName, summary, body, actions, hints, id});
    if (hanging_) setDelayedReply(true);
    return id;
}

void FakeNotificationService::CloseNotification(uint) {}

}  // namespace testsupport
