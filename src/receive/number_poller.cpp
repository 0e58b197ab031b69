#include "net/blocking.h"
#include "receive/number_poller.h"

#include "net/endpoints.h"

#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "net/http_request.h"
#include "receive/extraction_rules.h"
#include "receive/number_row.h"
#include "receive/poll_steps.h"

namespace receive {
namespace {
constexpr int kFetchPauseMs = 500;
constexpr int kUnwatchedRowMs = 100;
constexpr int kReuseReleasePauseMs = 1000;
}  // namespace

PollRules channel1PollRules(const kernel::PlatformAccess& access, const QString& rentAddress) {
    PollRules rules;
    rules.watches = [](const Rental& r) { return isPolledProject(r.projectId()); };
    rules.fetch = [](const QString& url) { return net::blocking::getText(url); };
    rules.rentAgain = [access, rentAddress](const Rental& r) {
        const ReRentReply reply = parseReRentReply(net::blocking::getText(numberRequestUrl(
            access, rentAddress, net::endpoint(net::Api::Rent).path, r.projectId(), r.number)));
        // A reply of two or more fields that is no success leaves the record alone for the next pass.
        if (reply.ok) return ReuseReply{ReuseOutcome::Renewed, reply.number};
        return ReuseReply{reply.fieldCount < 2 ? ReuseOutcome::Failed : ReuseOutcome::Unchanged, {}};
    };
    return rules;
}

NumberPoller::NumberPoller(PollerSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), worker_([this](kernel::LoopWorker& w) { pass(w); }) {}

NumberPoller::~NumberPoller() {
    stop();
}

void NumberPoller::post(quint64 key, std::function<void(Rental&)> change) const {
    kernel::postTo(setup_.channel.rentals,
                   [key, change = std::move(change)](RentalList& list) { list.update(key, change); });
}

void NumberPoller::pass(kernel::LoopWorker& w) {
    const RentalList* list = setup_.channel.rentals.data();
    const QList<Rental> rows = list ? list->snapshot() : QList<Rental>{};
    for (int i = 0; i < rows.size() && !w.stopping(); ++i) pollRecord(w, rows[i].key, i + 1);
    w.sleep(setup_.rules.passPauseMs);
}

void NumberPoller::pollRecord(kernel::LoopWorker& w, quint64 key, int rowNumber) {
    std::optional<Rental> found = setup_.channel.rentals->find(key);
    if (!found) return;
    Rental& r = *found;
    if (!setup_.rules.watches(r)) return;
    if (!r.watched()) {
        w.sleep(kUnwatchedRowMs);
        return;
    }
    if (r.state == RentalState::Arrived && multipleReceive_) {
        // A number rented again carries a fresh time: the old one must not stop it in this pass.
        if (rentAgain(w, r) || w.stopping()) return;
    }
    if (r.number.isEmpty()) return;
    if (r.state == RentalState::Reading) fetch(w, r, rowNumber);
    stopWhenExpired(w, r);
}

bool NumberPoller::rentAgain(kernel::LoopWorker& w, const Rental& rental) {
    const ReceiveChannel& ch = setup_.channel;
    if (!w.sleep(kReuseReleasePauseMs)) return false;
    ch.giveBack(GiveBack::Release, rental);
    ReuseReply last;
    for (int attempt = 0; attempt < setup_.rules.reuseAttempts; ++attempt) {
        if (!w.sleep(setup_.rules.reusePauseMs)) return false;
        last = setup_.rules.rentAgain(rental);
        if (last.outcome != ReuseOutcome::Renewed) continue;
        if (!ch.rentals->find(rental.key)) {
            // The record went away while the number was rented again: give it straight back.
            Rental gone = rental;
            gone.number = last.number;
            ch.giveBack(GiveBack::Release, gone);
            return true;
        }
        post(rental.key, [number = last.number, now = kernel::clock().now()](Rental& r) {
            r.number = number;
            r.code.clear();
            r.sms.clear();
            r.state = RentalState::Reading;
            r.fetchCount = 0;
            r.rentedAt = now;
        });
        return true;
    }
    if (last.outcome == ReuseOutcome::Failed) {
        post(rental.key, [](Rental& r) {
            r.state = RentalState::ReuseFailed;
            r.rentedAt = QDateTime();
        });
    }
    return false;
}

void NumberPoller::fetch(kernel::LoopWorker& w, Rental& rental, int rowNumber) {
    ++rental.fetchCount;
    post(rental.key, [](Rental& r) { ++r.fetchCount; });
    if (!w.sleep(kFetchPauseMs)) return;
    const FetchReply reply = parseFetchReply(setup_.rules.fetch(
        numberRequestUrl(setup_.channel.access, setup_.fetchAddress, net::endpoint(net::Api::FetchSms).path,
                         rental.projectId(), rental.number)));
    if (reply.hasLastCodeTime) post(rental.key, [t = reply.lastCodeTime](Rental& r) { r.lastCodeTime = t; });
    if (!reply.hasSms || !setup_.channel.rentals->find(rental.key)) return;
    const QString code = extractCode(reply.sms, readStoredRules(setup_.storeDir));
    rental.state = RentalState::Arrived;
    post(rental.key, [sms = reply.sms, code](Rental& r) {
        r.state = RentalState::Arrived;
        r.sms = sms;
        r.code = code;
    });
    Q_EMIT smsArrived(rowNumber, rental.number, reply.sms, multipleReceive_);
    if (!code.isEmpty()) Q_EMIT codeArrived(rental.number, code);
}

void NumberPoller::stopWhenExpired(kernel::LoopWorker& w, const Rental& rental) {
    if (elapsedSeconds(rental.rentedAt, kernel::clock().now()) <= kWatchLimitSeconds) return;
    if (rental.state == RentalState::Arrived) return;
    const std::optional<Rental> now = setup_.channel.rentals->find(rental.key);
    if (!now || now->state == RentalState::Arrived) return;
    post(rental.key, [](Rental& r) { r.state = RentalState::Stopped; });
    setup_.channel.giveBack(GiveBack::Release, *now);
    post(rental.key, [](Rental& r) { r.rentedAt = QDateTime(); });
    w.sleep(kFetchPauseMs);
}

void fillLocations(const ReceiveChannel& channel) {
    if (!channel.rentals) return;
    QList<quint64> missing;
    for (const Rental& r : channel.rentals->snapshot())
        if (!r.number.isEmpty() && r.location.isEmpty()) missing.append(r.key);
    if (missing.isEmpty()) return;
    kernel::postTo(channel.rentals, [missing](RentalList& list) {
        for (quint64 key : missing) list.update(key, [](Rental& r) { r.location = QStringLiteral("未知"); });
    });
}

}  // namespace receive
