#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QXmlStreamReader>

#include "scripting/bus_names.h"

// What a script does on the bus, for the tests: calls to the client's objects from a connection of its own.
namespace bustest {

inline QDBusMessage callOf(const QString& path, const QString& interface, const QString& method,
                           const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(scripting::kServiceName, path, interface, method);
    call.setArguments(arguments);
    return call;
}

// Sends the call and runs the event loop until its answer comes (the service answers from this process).
inline QDBusMessage await(QDBusPendingCall pending, int timeoutMs = 10000) {
    QDBusPendingCallWatcher watcher(pending);
    QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
    if (!watcher.isFinished()) done.wait(timeoutMs);
    return watcher.reply();
}

inline QDBusMessage call(const QDBusConnection& bus, const QString& path, const QString& interface,
                         const QString& method, const QVariantList& arguments = {}, int timeoutMs = 10000) {
    return await(bus.asyncCall(callOf(path, interface, method, arguments), timeoutMs), timeoutMs + 1000);
}

inline QDBusMessage rent(const QDBusConnection& bus, const QString& project, uint count, const QVariantMap& options = {}) {
    return call(bus, scripting::kRootPath, scripting::kRentingInterface, QStringLiteral("Rent"),
                {project, count, options});
}

inline QStringList pathsOf(const QDBusMessage& reply) {
    QStringList out;
    for (const QDBusObjectPath& p : qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(0))) out << p.path();
    return out;
}

inline QVariant property(const QDBusConnection& bus, const QString& path, const QString& name) {
    const QDBusMessage reply = call(bus, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {scripting::kRentalInterface, name});
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
}

// The element of `interface` in an introspection document, as a canonical text: elements and their
// attributes in order, without comments, white space or the document's other parts.
inline QString interfaceElement(const QString& xml, const QString& interface) {
    QXmlStreamReader reader(xml);
    QString out;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const bool entering = depth == 0 && reader.name() == QStringLiteral("interface") &&
                                  reader.attributes().value(QStringLiteral("name")) == interface;
            if (depth == 0 && !entering) continue;
            ++depth;
            out += QLatin1Char('<') + reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                out += QLatin1Char(' ') + a.name().toString() + QStringLiteral("=") + a.value().toString();
            out += QLatin1Char('>');
        } else if (reader.isEndElement() && depth > 0) {
            --depth;
            out += QStringLiteral("</") + reader.name().toString() + QLatin1Char('>');
        }
    }
    return out;
}

}  // namespace bustest
