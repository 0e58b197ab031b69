#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

#include "command_line.h"

class QDBusPendingCallWatcher;

namespace lanquectl {

// `lanquectl rent`: rents through the client, prints each number's code as it comes, gives back every
// number whose code did not come in time, and on SIGINT/SIGTERM gives back those still waiting before it
// ends. `finished` carries the exit code.
class RentCommand : public QObject {
    Q_OBJECT
public:
    RentCommand(QDBusConnection bus, Command command, QObject* parent = nullptr);
    void start();
    void interrupt();

Q_SIGNALS:
    void finished(int exitCode);

private:
    void rented(QDBusPendingCallWatcher* call);
    void waitFor(const QString& path);
    void codeCame(const QString& path, QDBusPendingCallWatcher* call);
    void settle(const QString& path);
    // Gives back every number still waiting, then ends with `code`.
    void giveBackWaitingAndEnd(int code);
    // Once the give-backs asked for have settled (or after a bound), ends with the worst outcome.
    void endWhenGivenBack();
    void print(const QString& number, const QString& code, const QString& sms);

    QDBusConnection bus_;
    const Command command_;
    enum class Phase { Renting, Waiting, Ending } phase_ = Phase::Renting;
    bool interrupted_ = false;
    int exit_ = kAllCodes;
    QHash<QString, QString> numberOf_;  // by rental path
    QStringList waiting_;               // rentals whose code has not come
    QStringList givenBack_;             // rentals this command gave back
};

// `list`, `release NUMBER`, `blacklist NUMBER`, `balance`: one request each; returns the exit code.
int runList(const QDBusConnection& bus, Format format);
int runGiveBack(const QDBusConnection& bus, const QString& number, bool blacklist);
int runBalance(const QDBusConnection& bus);

}  // namespace lanquectl
