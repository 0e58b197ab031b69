#include "client_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <cstdio>

#include "command_line.h"

namespace lanquectl {

QString stateWord(uint state) {
    switch (state) {
        case kWaiting: return QStringLiteral("waiting");
        case kCodeArrived: return QStringLiteral("code");
        case kGivenBack: return QStringLiteral("released");
        case kBlacklisted: return QStringLiteral("blacklisted");
        case kGiveBackFailed: return QStringLiteral("release-failed");
        default: return QString::number(state);
    }
}

bool isFinalState(uint state) {
    return state == kGivenBack || state == kBlacklisted || state == kGiveBackFailed;
}

void complain(const QString& text) {
    std::fprintf(stderr, "lanquectl: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

int exitForError(const QDBusError& error) {
    const QString name = error.name();
    if (name == kErrorPrefix + QStringLiteral("NotLoggedIn")) {
        complain(error.message());
        return kNoClient;
    }
    if (name.startsWith(kErrorPrefix)) {
        complain(error.message());
        return kRefused;
    }
    // The client left the bus, or never answered.
    complain(QStringLiteral("岚鹊用户端未应答（%1）").arg(error.message()));
    return kNoClient;
}

int checkClient(const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        complain(QStringLiteral("无法连接会话总线：%1").arg(bus.lastError().message()));
        return kNoClient;
    }
    const QDBusReply<bool> running = bus.interface()->isServiceRegistered(kService);
    if (!running.isValid() || !running.value()) {
        complain(QStringLiteral("岚鹊用户端未运行"));
        return kNoClient;
    }
    return 0;
}

QDBusMessage callOf(const QString& path, const QString& interface, const QString& method,
                    const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    call.setArguments(arguments);
    return call;
}

QVariant rentalProperty(const QDBusConnection& bus, const QString& path, const QString& name) {
    const QDBusMessage reply = bus.call(
        callOf(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {kRental, name}));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

}  // namespace lanquectl
