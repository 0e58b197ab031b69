#include "scripting/bus_objects.h"

#include "scripting/scripting_service.h"

namespace scripting {

ServedObject::ServedObject(ScriptingService* service) : QObject(service), service_(service) {}

bool ServedObject::turnedAway() {
    const std::optional<ScriptingService::Refusal> refused = service_->refusal();
    if (refused) sendErrorReply(errorName(refused->error), refused->text);
    return refused.has_value();
}

RentingObject::RentingObject(ScriptingService* service) : ServedObject(service) {}

QList<QDBusObjectPath> RentingObject::Rent(const QString& project, uint count, const QVariantMap& options) {
    if (turnedAway()) return {};
    const OrderReading read = readScriptOrder(project, count, options);
    if (!read.order) {
        sendErrorReply(errorName(ScriptError::BadArgument), read.problem);
        return {};
    }
    setDelayedReply(true);
    service_->rent(*read.order, message());
    return {};
}

QList<QDBusObjectPath> RentingObject::List() {
    if (turnedAway()) return {};
    return service_->listed();
}

QString RentingObject::Balance() {
    if (turnedAway()) return {};
    return service_->balance();
}

RentalObject::RentalObject(ScriptingService* service, RentalRef ref, QString path)
    : ServedObject(service), ref_(ref), path_(std::move(path)) {}

QStringList RentalObject::take(const RentalView& view) {
    QStringList changed;
    if (view.number != number_) {
        number_ = view.number;
        changed << QStringLiteral("Number");
    }
    if (view.project != project_) {
        project_ = view.project;
        changed << QStringLiteral("Project");
    }
    if (view.status != status_) {
        status_ = view.status;
        changed << QStringLiteral("State");
    }
    return changed;
}

QStringList RentalObject::end(RentalStatus status) {
    if (status == status_) return {};
    status_ = status;
    return {QStringLiteral("State")};
}

QString RentalObject::WaitForCode(uint seconds, QString& sms) {
    Q_UNUSED(sms);
    if (turnedAway()) return {};
    setDelayedReply(true);
    service_->waitForCode(this, seconds, message());
    return {};
}

void RentalObject::Release() {
    if (turnedAway()) return;
    if (const std::optional<QString> problem = service_->giveBack(this, false))
        sendErrorReply(errorName(ScriptError::GivenBack), *problem);
}

void RentalObject::Blacklist() {
    if (turnedAway()) return;
    if (const std::optional<QString> problem = service_->giveBack(this, true))
        sendErrorReply(errorName(ScriptError::GivenBack), *problem);
}

}  // namespace scripting
