#include "rent_command.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>

#include "client_bus.h"

namespace lanquectl {
namespace {
// Renting one number takes a request and a pause; the client answers Rent when its whole run has ended.
int rentCallTimeoutMs(uint count) {
    return (60 + static_cast<int>(count) * 30) * 1000;
}
// How long a give-back may take to settle before lanquectl ends anyway (the client keeps the number
// listed and gives it back at closing).
constexpr int kGiveBackBoundMs = 20000;
constexpr int kGiveBackPollMs = 200;

void printLine(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

QString jsonLine(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The rentals listed in the client now, each with its number and state.
struct Listed {
    QString path;
    QString number;
    uint state = 0;
    QString project;
    uint channel = 1;
};
std::optional<QList<Listed>> listRentals(const QDBusConnection& bus, int& exitCode) {
    const QDBusMessage reply = bus.call(callOf(kRootPath, kRenting, QStringLiteral("List")));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        exitCode = exitForError(QDBusError(reply));
        return std::nullopt;
    }
    QList<Listed> out;
    for (const QDBusObjectPath& p : qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(0))) {
        const QDBusMessage all = bus.call(callOf(p.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                                 QStringLiteral("GetAll"), {kRental}));
        if (all.type() != QDBusMessage::ReplyMessage) continue;  // gone meanwhile
        const QVariantMap props = qdbus_cast<QVariantMap>(all.arguments().value(0));
        out.append({p.path(), props.value(QStringLiteral("Number")).toString(),
                    props.value(QStringLiteral("State")).toUInt(), props.value(QStringLiteral("Project")).toString(),
                    props.value(QStringLiteral("Channel")).toUInt()});
    }
    return out;
}

// Waits (with the event loop running) until every rental of `paths` has a final state, at most the bound;
// tells of each that could not be given back.
void awaitGiveBacks(const QDBusConnection& bus, const QStringList& paths, std::function<void(int failed)> done) {
    auto* timer = new QTimer();
    auto deadline = std::make_shared<QDeadlineTimer>(kGiveBackBoundMs);
    auto check = [bus, paths, done, timer, deadline] {
        int failed = 0;
        bool settled = true;
        for (const QString& path : paths) {
            const QVariant state = rentalProperty(bus, path, QStringLiteral("State"));
            // A rental no longer exported has long been given back.
            if (!state.isValid() || state.toUInt() == kGivenBack || state.toUInt() == kBlacklisted) continue;
            if (state.toUInt() == kGiveBackFailed) {
                ++failed;
                continue;
            }
            settled = false;
        }
        if (!settled && !deadline->hasExpired()) return;
        timer->stop();
        timer->deleteLater();
        if (!settled) {
            complain(QStringLiteral("释放尚未完成，号码仍在客户端列表中，客户端会继续处理"));
            ++failed;
        } else if (failed > 0) {
            complain(QStringLiteral("%1 个号码释放失败（服务器未应答），客户端会在关闭或下次释放时重试").arg(failed));
        }
        done(failed);
    };
    QObject::connect(timer, &QTimer::timeout, check);
    timer->start(kGiveBackPollMs);
}
}  // namespace

RentCommand::RentCommand(QDBusConnection bus, Command command, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), command_(std::move(command)) {}

void RentCommand::start() {
    QVariantMap options;
    if (command_.channel > 0) options.insert(QStringLiteral("channel"), command_.channel);
    if (!command_.operatorName.isEmpty()) options.insert(QStringLiteral("operator"), command_.operatorName);
    if (!command_.region.isEmpty()) options.insert(QStringLiteral("region"), command_.region);
    if (!command_.card.isEmpty()) options.insert(QStringLiteral("card"), command_.card);
    const QDBusMessage call = callOf(kRootPath, kRenting, QStringLiteral("Rent"),
                                     {command_.project, command_.count, options});
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, rentCallTimeoutMs(command_.count)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &RentCommand::rented);
}

void RentCommand::interrupt() {
    if (phase_ == Phase::Ending) {
        // A second interrupt ends at once; the client still lists the numbers and gives them back at closing.
        complain(QStringLiteral("再次中断：未等待释放完成"));
        Q_EMIT finished(kInterrupted);
        return;
    }
    if (interrupted_) return;
    interrupted_ = true;
    // While the client rents, the numbers are not known yet: they are given back once its answer comes.
    if (phase_ == Phase::Waiting) giveBackWaitingAndEnd(kInterrupted);
}

void RentCommand::rented(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QList<QDBusObjectPath>> reply = *call;
    if (reply.isError()) {
        phase_ = Phase::Ending;
        Q_EMIT finished(interrupted_ ? kInterrupted : exitForError(reply.error()));
        return;
    }
    const QList<QDBusObjectPath> rentals = reply.value();
    for (const QDBusObjectPath& p : rentals) {
        numberOf_.insert(p.path(), rentalProperty(bus_, p.path(), QStringLiteral("Number")).toString());
        waiting_.append(p.path());
    }
    if (static_cast<uint>(rentals.size()) < command_.count) {
        complain(QStringLiteral("客户端只取到 %1 个号码（要求 %2 个），取号已停止（见客户端的消息）")
                     .arg(rentals.size())
                     .arg(command_.count));
        exit_ = kRefused;
    }
    phase_ = Phase::Waiting;
    if (interrupted_) {
        giveBackWaitingAndEnd(kInterrupted);
        return;
    }
    if (waiting_.isEmpty()) {
        phase_ = Phase::Ending;
        Q_EMIT finished(exit_);
        return;
    }
    for (const QString& path : std::as_const(waiting_)) waitFor(path);
}

void RentCommand::waitFor(const QString& path) {
    const QDBusMessage call = callOf(path, kRental, QStringLiteral("WaitForCode"), {command_.timeoutSeconds});
    // The client answers TimedOut after the seconds asked for; the call itself waits a little longer.
    const int callTimeoutMs = static_cast<int>(command_.timeoutSeconds) * 1000 + 30000;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, path](QDBusPendingCallWatcher* w) { codeCame(path, w); });
}

void RentCommand::codeCame(const QString& path, QDBusPendingCallWatcher* call) {
    call->deleteLater();
    if (phase_ != Phase::Waiting || !waiting_.contains(path)) return;
    const QDBusPendingReply<QString, QString> reply = *call;
    if (!reply.isError()) {
        waiting_.removeAll(path);
        print(numberOf_.value(path), reply.argumentAt<0>(), reply.argumentAt<1>());
        settle(path);
        return;
    }
    const QString name = reply.error().name();
    if (name == kErrorPrefix + QStringLiteral("TimedOut") || name == kErrorPrefix + QStringLiteral("GivenBack")) {
        complain(reply.error().message());
        exit_ = qMax(exit_, static_cast<int>(kSomeTimedOut));
    } else {
        exit_ = qMax(exit_, exitForError(reply.error()));
    }
    // Given back at once, so a slow code of another number does not keep this one rented.
    waiting_.removeAll(path);
    if (name != kErrorPrefix + QStringLiteral("GivenBack")) {
        bus_.asyncCall(callOf(path, kRental, QStringLiteral("Release")));
        givenBack_.append(path);
    }
    settle(path);
}

void RentCommand::settle(const QString&) {
    if (!waiting_.isEmpty()) return;
    phase_ = Phase::Ending;
    endWhenGivenBack();
}

void RentCommand::giveBackWaitingAndEnd(int code) {
    phase_ = Phase::Ending;
    exit_ = code;
    for (const QString& path : std::as_const(waiting_)) {
        bus_.asyncCall(callOf(path, kRental, QStringLiteral("Release")));
        givenBack_.append(path);
    }
    waiting_.clear();
    endWhenGivenBack();
}

void RentCommand::endWhenGivenBack() {
    if (givenBack_.isEmpty()) {
        Q_EMIT finished(exit_);
        return;
    }
    awaitGiveBacks(bus_, givenBack_, [this](int) { Q_EMIT finished(exit_); });
}

void RentCommand::print(const QString& number, const QString& code, const QString& sms) {
    if (command_.format == Format::Json)
        printLine(jsonLine({{QStringLiteral("number"), number}, {QStringLiteral("code"), code}, {QStringLiteral("sms"), sms}}));
    else
        printLine(number + QLatin1Char('\t') + code);
}

int runList(const QDBusConnection& bus, Format format) {
    int exitCode = kAllCodes;
    const std::optional<QList<Listed>> rentals = listRentals(bus, exitCode);
    if (!rentals) return exitCode;
    for (const Listed& r : *rentals) {
        if (format == Format::Json)
            printLine(jsonLine({{QStringLiteral("number"), r.number},
                                {QStringLiteral("state"), stateWord(r.state)},
                                {QStringLiteral("project"), r.project},
                                {QStringLiteral("channel"), static_cast<int>(r.channel)}}));
        else
            printLine(QStringList{r.number, stateWord(r.state), r.project, QString::number(r.channel)}.join(QLatin1Char('\t')));
    }
    return kAllCodes;
}

int runGiveBack(const QDBusConnection& bus, const QString& number, bool blacklist) {
    int exitCode = kAllCodes;
    const std::optional<QList<Listed>> rentals = listRentals(bus, exitCode);
    if (!rentals) return exitCode;
    QStringList paths;
    for (const Listed& r : *rentals) {
        if (r.number != number || (isFinalState(r.state) && r.state != kGiveBackFailed)) continue;
        const QDBusMessage reply =
            bus.call(callOf(r.path, kRental, blacklist ? QStringLiteral("Blacklist") : QStringLiteral("Release")));
        if (reply.type() != QDBusMessage::ReplyMessage) return exitForError(QDBusError(reply));
        paths.append(r.path);
    }
    if (paths.isEmpty()) {
        complain(QStringLiteral("号码 %1 不在客户端的列表中").arg(number));
        return kRefused;
    }
    int failed = 0;
    bool done = false;
    awaitGiveBacks(bus, paths, [&](int f) {
        failed = f;
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return failed > 0 ? kRefused : kAllCodes;
}

int runBalance(const QDBusConnection& bus) {
    const QDBusMessage reply = bus.call(callOf(kRootPath, kRenting, QStringLiteral("Balance")));
    if (reply.type() != QDBusMessage::ReplyMessage) return exitForError(QDBusError(reply));
    printLine(reply.arguments().value(0).toString());
    return kAllCodes;
}

}  // namespace lanquectl
