#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <deque>
#include <list>
#include <optional>

#include "scripting/renting_backend.h"

class QDBusServiceWatcher;
class QTimer;

namespace scripting {

class RentalObject;
class RentingObject;

// The client's session-bus interface: owns org.lanque.Client1 while the client runs, exports the renting
// object and one object per listed number, and answers every call exactly once (Rent and WaitForCode
// later, when their work ends). It rents only through the backend the composition root sets at login.
// Off until switched on: then every call answers Disabled, and no number is exported. A caller that
// leaves the bus loses its pending replies; what it rented stays listed like any other number. GUI thread.
class ScriptingService : public QObject {
    Q_OBJECT
public:
    explicit ScriptingService(QDBusConnection connection, QObject* parent = nullptr);
    ~ScriptingService() override;

    // Exports the renting object and claims the name; false when there is no bus or another client holds
    // the name.
    bool start();
    // The renting of the signed-in account; none (nullptr) before login and after it ends. Pending calls
    // of the former backend are answered NotLoggedIn.
    void setBackend(RentingBackend* backend);
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Numbers rented through the interface since the backend was set.
    int rentedByScripts() const { return rentedByScripts_; }
    // Calls taken and not answered yet (Rent, WaitForCode).
    int pendingCalls() const { return static_cast<int>(pending_.size()); }

    // Why a call cannot be served now (disabled, nobody logged in); none when it can.
    struct Refusal {
        ScriptError error;
        QString text;
    };
    std::optional<Refusal> refusal() const;
    // For the exported objects: each takes the call and answers it, now or later.
    void rent(const ScriptOrder& order, const QDBusMessage& call);
    QList<QDBusObjectPath> listed() const;
    QString balance() const;
    void waitForCode(RentalObject* rental, uint seconds, const QDBusMessage& call);
    // The error text when the number cannot be given back (it is no longer listed); none when it goes.
    std::optional<QString> giveBack(RentalObject* rental, bool blacklist);

Q_SIGNALS:
    void rentedByScriptsChanged(int count);

private:
    struct Pending {
        quint64 id = 0;
        QDBusMessage call;
        QString rentalPath;  // a WaitForCode; "" for a Rent
        QTimer* timer = nullptr;
    };

    quint64 addPending(const QDBusMessage& call, const QString& rentalPath = {});
    std::optional<Pending> takePending(quint64 id);
    void answerError(const Pending& pending, ScriptError error, const QString& text);
    // Answers every pending call (or those of one rental) with this error.
    void failPending(ScriptError error, const QString& text, const QString& rentalPath = QStringLiteral("*"));
    void callerLeft(const QString& name);
    void rentEnded(quint64 pendingId, quint64 generation, const RentOutcome& outcome);

    void exposeAll();
    void withdrawAll();
    RentalObject* objectFor(const RentalRef& ref);
    void onAdded(const RentalRef& ref);
    void onChanged(const RentalRef& ref);
    void onEnded(const RentalRef& ref, RentalStatus status);
    void tellChanged(const RentalObject* rental, const QStringList& properties);
    // A code came or none can come any more: the rental's waits are answered.
    void settleWaits(const RentalObject* rental, const RentalView* view);

    QDBusConnection connection_;
    RentingObject* root_;
    QDBusServiceWatcher* callers_;
    QPointer<RentingBackend> backend_;
    quint64 generation_ = 0;  // changes with the backend: late answers of a former one are dropped
    bool enabled_ = false;
    bool started_ = false;
    int rentedByScripts_ = 0;
    quint64 nextPending_ = 1;
    std::list<Pending> pending_;
    quint64 nextRentalId_ = 1;
    QHash<RentalRef, QString> pathOf_;           // every rental seen with this backend
    QHash<QString, RentalObject*> exported_;     // by path
    std::deque<QString> ended_;                  // exported rentals that left their list, oldest first
};

}  // namespace scripting
