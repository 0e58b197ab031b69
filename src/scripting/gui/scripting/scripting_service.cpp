#include "scripting/scripting_service.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QTimer>

#include "scripting/bus_objects.h"
#include "scripting/scripting_texts.h"

namespace scripting {
namespace {
// The longest WaitForCode: an hour.
constexpr uint kLongestWaitSeconds = 3600;
// Rentals that left their list stay readable for a while (their last State); the oldest go beyond this.
constexpr size_t kEndedKept = 100;
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kEveryRental = QStringLiteral("*");
}  // namespace

ScriptingService::ScriptingService(QDBusConnection connection, QObject* parent)
    : QObject(parent),
      connection_(std::move(connection)),
      root_(new RentingObject(this)),
      callers_(new QDBusServiceWatcher(QString(), connection_, QDBusServiceWatcher::WatchForUnregistration, this)) {
    connect(callers_, &QDBusServiceWatcher::serviceUnregistered, this, &ScriptingService::callerLeft);
}

ScriptingService::~ScriptingService() {
    failPending(ScriptError::NotLoggedIn, kNotLoggedInText);
    withdrawAll();
    if (started_) {
        connection_.unregisterObject(kRootPath);
        connection_.unregisterService(kServiceName);
    }
}

bool ScriptingService::start() {
    if (started_) return true;
    if (!connection_.isConnected()) return false;
    if (!connection_.registerObject(kRootPath, root_,
                                    QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals))
        return false;
    // Not queued behind another client: a second one on the desktop simply goes without.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed =
        connection_.interface()->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                                 QDBusConnectionInterface::DontAllowReplacement);
    if (!claimed.isValid() || claimed.value() != QDBusConnectionInterface::ServiceRegistered) {
        connection_.unregisterObject(kRootPath);
        return false;
    }
    started_ = true;
    return true;
}

void ScriptingService::setBackend(RentingBackend* backend) {
    if (backend == backend_) return;
    failPending(ScriptError::NotLoggedIn, kNotLoggedInText);
    withdrawAll();
    if (backend_) disconnect(backend_, nullptr, this, nullptr);
    backend_ = backend;
    ++generation_;
    pathOf_.clear();
    rentedByScripts_ = 0;
    Q_EMIT rentedByScriptsChanged(0);
    if (!backend) return;
    connect(backend, &RentingBackend::rentalAdded, this, &ScriptingService::onAdded);
    connect(backend, &RentingBackend::rentalChanged, this, &ScriptingService::onChanged);
    connect(backend, &RentingBackend::rentalEnded, this, &ScriptingService::onEnded);
    // A backend that goes without being unset takes its calls with it.
    connect(backend, &QObject::destroyed, this, [this, backend] {
        if (backend_ == nullptr || backend_ == backend) setBackend(nullptr);
    });
    if (enabled_) exposeAll();
}

void ScriptingService::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        failPending(ScriptError::Disabled, kDisabledText);
        withdrawAll();
    } else {
        exposeAll();
    }
}

std::optional<ScriptingService::Refusal> ScriptingService::refusal() const {
    if (!backend_) return Refusal{ScriptError::NotLoggedIn, kNotLoggedInText};
    if (!enabled_) return Refusal{ScriptError::Disabled, kDisabledText};
    return std::nullopt;
}

void ScriptingService::rent(const ScriptOrder& order, const QDBusMessage& call) {
    const quint64 id = addPending(call);
    const quint64 generation = generation_;
    backend_->rent(order, [self = QPointer<ScriptingService>(this), id, generation](RentOutcome outcome) {
        if (self) self->rentEnded(id, generation, outcome);
    });
}

void ScriptingService::rentEnded(quint64 pendingId, quint64 generation, const RentOutcome& outcome) {
    if (generation != generation_) return;
    if (!outcome.rented.isEmpty()) {
        rentedByScripts_ += static_cast<int>(outcome.rented.size());
        Q_EMIT rentedByScriptsChanged(rentedByScripts_);
    }
    const std::optional<Pending> pending = takePending(pendingId);
    if (!pending) return;  // the caller left, or the interface was switched off
    // A run that listed numbers answers with them, even when it ended early: the caller must learn of
    // every number it holds. It learns of the shortfall by their count.
    if (outcome.rented.isEmpty() && outcome.error) {
        answerError(*pending, *outcome.error, outcome.message);
        return;
    }
    QList<QDBusObjectPath> paths;
    for (const RentalRef& ref : outcome.rented)
        if (RentalObject* rental = objectFor(ref)) paths.append(QDBusObjectPath(rental->path()));
    connection_.send(pending->call.createReply(QVariant::fromValue(paths)));
}

QList<QDBusObjectPath> ScriptingService::listed() const {
    QList<QDBusObjectPath> paths;
    if (!backend_) return paths;
    for (const RentalView& view : backend_->rentals())
        if (const auto path = pathOf_.constFind(view.ref); path != pathOf_.cend() && exported_.contains(*path))
            paths.append(QDBusObjectPath(*path));
    return paths;
}

QString ScriptingService::balance() const {
    return backend_ ? backend_->balance() : QString();
}

void ScriptingService::waitForCode(RentalObject* rental, uint seconds, const QDBusMessage& call) {
    if (seconds > kLongestWaitSeconds) {
        connection_.send(call.createErrorReply(errorName(ScriptError::BadArgument),
                                               QStringLiteral("等待秒数应为0到%1。").arg(kLongestWaitSeconds)));
        return;
    }
    const quint64 id = addPending(call, rental->path());
    const std::optional<RentalView> view = backend_->rental(rental->ref());
    // A code already come answers at once, and so does a number given back.
    settleWaits(rental, view ? &*view : nullptr);
    const auto waiting = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (waiting == pending_.end()) return;
    waiting->timer = new QTimer(this);
    waiting->timer->setSingleShot(true);
    connect(waiting->timer, &QTimer::timeout, this, [this, id, number = rental->number(), seconds] {
        if (const std::optional<Pending> timedOut = takePending(id))
            answerError(*timedOut, ScriptError::TimedOut, timedOutText(number, seconds));
    });
    waiting->timer->start(static_cast<int>(seconds) * 1000);
}

std::optional<QString> ScriptingService::giveBack(RentalObject* rental, bool blacklist) {
    if (isFinal(rental->status()) && rental->status() != RentalStatus::GiveBackFailed)
        return givenBackText(rental->number());
    if (!backend_->giveBack(rental->ref(), blacklist)) return givenBackText(rental->number());
    return std::nullopt;
}

quint64 ScriptingService::addPending(const QDBusMessage& call, const QString& rentalPath) {
    Pending p;
    p.id = nextPending_++;
    p.call = call;
    p.rentalPath = rentalPath;
    pending_.push_back(p);
    if (!call.service().isEmpty()) callers_->addWatchedService(call.service());
    return p.id;
}

std::optional<ScriptingService::Pending> ScriptingService::takePending(quint64 id) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->id != id) continue;
        Pending p = *it;
        pending_.erase(it);
        if (p.timer) p.timer->deleteLater();
        const bool stillWaiting = std::any_of(pending_.begin(), pending_.end(), [&](const Pending& other) {
            return other.call.service() == p.call.service();
        });
        if (!stillWaiting) callers_->removeWatchedService(p.call.service());
        return p;
    }
    return std::nullopt;
}

void ScriptingService::answerError(const Pending& pending, ScriptError error, const QString& text) {
    connection_.send(pending.call.createErrorReply(errorName(error), text));
}

void ScriptingService::failPending(ScriptError error, const QString& text, const QString& rentalPath) {
    QList<quint64> ids;
    for (const Pending& p : pending_)
        if (rentalPath == kEveryRental || p.rentalPath == rentalPath) ids.append(p.id);
    for (quint64 id : ids)
        if (const std::optional<Pending> p = takePending(id)) answerError(*p, error, text);
}

void ScriptingService::callerLeft(const QString& name) {
    // Nobody is left to answer; the numbers it rented stay listed, polled and given back at closing.
    QList<quint64> ids;
    for (const Pending& p : pending_)
        if (p.call.service() == name) ids.append(p.id);
    for (quint64 id : ids) takePending(id);
    callers_->removeWatchedService(name);
}

void ScriptingService::exposeAll() {
    if (!backend_) return;
    for (const RentalView& view : backend_->rentals()) objectFor(view.ref);
}

void ScriptingService::withdrawAll() {
    for (RentalObject* rental : std::as_const(exported_)) {
        connection_.unregisterObject(rental->path());
        rental->deleteLater();
    }
    exported_.clear();
    ended_.clear();
}

RentalObject* ScriptingService::objectFor(const RentalRef& ref) {
    if (!backend_ || !enabled_) return nullptr;
    QString& path = pathOf_[ref];
    if (path.isEmpty()) path = kRentalPathPrefix + QString::number(nextRentalId_++);
    if (RentalObject* known = exported_.value(path)) return known;
    const std::optional<RentalView> view = backend_->rental(ref);
    if (!view) return nullptr;
    auto* rental = new RentalObject(this, ref, path);
    rental->take(*view);
    if (!connection_.registerObject(path, rental, QDBusConnection::ExportScriptableSlots |
                                                      QDBusConnection::ExportScriptableProperties)) {
        delete rental;
        return nullptr;
    }
    exported_.insert(path, rental);
    Q_EMIT root_->RentalAdded(QDBusObjectPath(path));
    return rental;
}

void ScriptingService::onAdded(const RentalRef& ref) {
    objectFor(ref);
}

void ScriptingService::onChanged(const RentalRef& ref) {
    RentalObject* rental = objectFor(ref);
    if (!rental) return;
    const std::optional<RentalView> view = backend_->rental(ref);
    if (!view) return;
    tellChanged(rental, rental->take(*view));
    settleWaits(rental, &*view);
}

void ScriptingService::onEnded(const RentalRef& ref, RentalStatus status) {
    RentalObject* rental = exported_.value(pathOf_.value(ref));
    if (!rental) return;
    tellChanged(rental, rental->end(status));
    settleWaits(rental, nullptr);
    ended_.push_back(rental->path());
    while (ended_.size() > kEndedKept) {
        const QString oldest = ended_.front();
        ended_.pop_front();
        if (RentalObject* gone = exported_.take(oldest)) {
            connection_.unregisterObject(oldest);
            gone->deleteLater();
        }
    }
}

void ScriptingService::tellChanged(const RentalObject* rental, const QStringList& properties) {
    if (properties.isEmpty()) return;
    // Only what anyone may read: the number and its state, never the code or the SMS.
    QVariantMap changed;
    for (const QString& name : properties) changed.insert(name, rental->property(name.toLatin1().constData()));
    QDBusMessage signal =
        QDBusMessage::createSignal(rental->path(), kPropertiesInterface, QStringLiteral("PropertiesChanged"));
    signal << kRentalInterface << changed << QStringList();
    connection_.send(signal);
}

void ScriptingService::settleWaits(const RentalObject* rental, const RentalView* view) {
    const bool arrived = view && view->status == RentalStatus::CodeArrived && !view->code.isEmpty();
    if (arrived) {
        QList<quint64> ids;
        for (const Pending& p : pending_)
            if (p.rentalPath == rental->path()) ids.append(p.id);
        for (quint64 id : ids)
            if (const std::optional<Pending> p = takePending(id))
                connection_.send(p->call.createReply({view->code, view->sms}));
        return;
    }
    const RentalStatus status = view ? view->status : rental->status();
    if (!view || isFinal(status)) failPending(ScriptError::GivenBack, givenBackText(rental->number()), rental->path());
}

}  // namespace scripting
