#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include "scripting/renting_backend.h"

namespace scripting {

class ScriptingService;

// What both exported objects share: the service that answers their calls, and turning a call away
// while the interface is off or nobody is logged in.
class ServedObject : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    explicit ServedObject(ScriptingService* service);

protected:
    // Answers the call with the refusal's error when it cannot be served now; true then.
    bool turnedAway();

    ScriptingService* service_;
};

// org.lanque.Client1.Renting at /org/lanque/Client1: the calls go to the service, which answers each once.
class RentingObject : public ServedObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lanque.Client1.Renting")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.lanque.Client1.Renting\">"
                "<method name=\"Rent\">"
                "<arg name=\"project\" type=\"s\" direction=\"in\"/>"
                "<arg name=\"count\" type=\"u\" direction=\"in\"/>"
                "<arg name=\"options\" type=\"a{sv}\" direction=\"in\"/>"
                "<arg name=\"rentals\" type=\"ao\" direction=\"out\"/>"
                "</method>"
                "<method name=\"List\"><arg name=\"rentals\" type=\"ao\" direction=\"out\"/></method>"
                "<method name=\"Balance\"><arg name=\"balance\" type=\"s\" direction=\"out\"/></method>"
                "<signal name=\"RentalAdded\"><arg name=\"rental\" type=\"o\"/></signal>"
                "</interface>")
public:
    explicit RentingObject(ScriptingService* service);

public Q_SLOTS:
    Q_SCRIPTABLE QList<QDBusObjectPath> Rent(const QString& project, uint count, const QVariantMap& options);
    Q_SCRIPTABLE QList<QDBusObjectPath> List();
    Q_SCRIPTABLE QString Balance();

Q_SIGNALS:
    Q_SCRIPTABLE void RentalAdded(const QDBusObjectPath& rental);
};

// org.lanque.Client1.Rental at /org/lanque/Client1/rental/<id>: one listed number. It holds what a
// script may read of it; the code and the SMS stay in the service for the callers of WaitForCode.
class RentalObject : public ServedObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lanque.Client1.Rental")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.lanque.Client1.Rental\">"
                "<property name=\"Number\" type=\"s\" access=\"read\"/>"
                "<property name=\"State\" type=\"u\" access=\"read\"/>"
                "<property name=\"Project\" type=\"s\" access=\"read\"/>"
                "<property name=\"Channel\" type=\"u\" access=\"read\"/>"
                "<method name=\"WaitForCode\">"
                "<arg name=\"seconds\" type=\"u\" direction=\"in\"/>"
                "<arg name=\"code\" type=\"s\" direction=\"out\"/>"
                "<arg name=\"sms\" type=\"s\" direction=\"out\"/>"
                "</method>"
                "<method name=\"Release\"/>"
                "<method name=\"Blacklist\"/>"
                "</interface>")
    Q_PROPERTY(QString Number READ number SCRIPTABLE true)
    Q_PROPERTY(uint State READ state SCRIPTABLE true)
    Q_PROPERTY(QString Project READ project SCRIPTABLE true)
    Q_PROPERTY(uint Channel READ channel SCRIPTABLE true)
public:
    RentalObject(ScriptingService* service, RentalRef ref, QString path);

    const RentalRef& ref() const { return ref_; }
    const QString& path() const { return path_; }
    QString number() const { return number_; }
    uint state() const { return static_cast<uint>(status_); }
    RentalStatus status() const { return status_; }
    QString project() const { return project_; }
    uint channel() const { return static_cast<uint>(ref_.channel); }
    // Takes what may be shown of `view`; gives the names of the properties that changed.
    QStringList take(const RentalView& view);
    QStringList end(RentalStatus status);

public Q_SLOTS:
    Q_SCRIPTABLE QString WaitForCode(uint seconds, QString& sms);
    Q_SCRIPTABLE void Release();
    Q_SCRIPTABLE void Blacklist();

private:
    const RentalRef ref_;
    const QString path_;
    QString number_;
    QString project_;
    RentalStatus status_ = RentalStatus::Waiting;
};

}  // namespace scripting
