#include "receive/number_poller.h"

#include "kernel/clock.h"
#include "kernel/row_fetches.h"
#include "net/endpoints.h"
#include "net/http_request.h"
#include "receive/extraction_rules.h"
#include "receive/poll_wire.h"
#include "receive/rent_wire.h"
#include "renting/rent_request.h"
#include "renting/renting_notices.h"

namespace receive {
namespace {
constexpr int kFetchPauseMs = 500;
constexpr int kUnwatchedRowMs = 100;
constexpr int kReuseReleasePauseMs = 1000;
constexpr int kLocationPassMs = 500;

ReuseReply readChannel1RentAgain(const net::TextAnswer& answer) {
    const ReRentReply reply = parseReRentReply(answer.text);
    // A reply of two or more fields that is no success leaves the record alone for the next pass.
    if (reply.ok) return ReuseReply{ReuseOutcome::Renewed, reply.number};
    return ReuseReply{reply.fieldCount < 2 ? ReuseOutcome::Failed : ReuseOutcome::Unchanged, {}};
}

// What one poller's workflow works with, shared by its steps.
struct PollContext {
    PollerSetup setup;
    QPointer<NumberPoller> poller;
    std::shared_ptr<std::atomic<bool>> multipleReceive;
    std::shared_ptr<kernel::RowFetches> fetches;  // the rows' fetches out beside the loop
};
using Context = std::shared_ptr<const PollContext>;

void post(const Context& ctx, quint64 key, std::function<void(Rental&)> change) {
    kernel::postTo(ctx->setup.channel.rentals,
                   [key, change = std::move(change)](RentalList& list) { list.update(key, change); });
}

kernel::Work<std::optional<Rental>> findRecord(Context ctx, quint64 key) {
    co_return co_await kernel::onGui(ctx->setup.channel.rentals,
                                     [key](RentalList& list) { return list.find(key); });
}

// One rent-again request, sent as every rent request is.
kernel::Work<ReuseReply> askToRentAgain(Context ctx, Rental rental, renting::RentIntent intent) {
    const PollRules& rules = ctx->setup.rules;
    const QString url = rules.rentAgainUrl(rental);
    if (url.isEmpty()) co_return ReuseReply{ReuseOutcome::Failed, QString()};
    const renting::RentRequestResult result =
        co_await renting::requestRent(ctx->setup.channel.ledger, std::move(intent), rules.rentAgainTransport(url));
    // Held back by a spending guard (the user has been told): no number, and no further attempt.
    if (!result.sent()) co_return ReuseReply{ReuseOutcome::Failed, QString(), false, true};
    ReuseReply reply = rules.readRentAgain(result.answer);
    reply.lost = renting::rentAnswerLost(result.answer);
    co_return reply;
}

// One rent-again request and what its answer does; made uncut, so a stop never loses a renewed number.
// A renewed number resolves `intentKey` once its row holds it.
kernel::Work<ReuseReply> rentAgainOnce(Context ctx, Rental rental, renting::RentIntent intent,
                                       renting::IntentKey intentKey) {
    const ReuseReply reply = co_await askToRentAgain(ctx, rental, std::move(intent));
    if (reply.outcome != ReuseOutcome::Renewed) co_return reply;
    // Named, never a temporary inside the co_await expression: the compiler would destroy its captures
    // twice there.
    const auto renew = [key = rental.key, number = reply.number, now = kernel::clock().now(),
                        intentKey](RentalList& list) {
        const bool listed = list.update(key, [&](Rental& r) {
            r.number = number;
            r.code.clear();
            r.sms.clear();
            r.state = RentalState::Reading;
            r.fetchCount = 0;
            r.rentedAt = now;
            ++r.renewals;
        });
        if (listed) renting::rentResolved(intentKey, number);
        return listed;
    };
    const bool listed = co_await kernel::onGui(ctx->setup.channel.rentals, renew);
    if (!listed) {
        // The record went away while the number was rented again: give it straight back.
        renting::rentResolved(intentKey, reply.number);
        Rental gone = rental;
        gone.number = reply.number;
        co_await ctx->setup.channel.giveBack(renting::GiveBack::Release, gone);
    }
    co_return reply;
}

// The re-use step; true when the record now holds a freshly rented number. The new rent is written down
// before the old number is given back; when an attempt's answer was lost and no later one renewed the
// record, the intent stays open, to be told at the next login and counted meanwhile.
kernel::Work<bool> rentAgain(Context ctx, Rental rental) {
    co_await kernel::pause(kReuseReleasePauseMs);
    // The guards decide before the number that had its SMS is given back: held back, the record keeps
    // its number, and says what stopped it. The poller cannot stop to ask: a guard that would ask holds
    // the rent-again back.
    const renting::SpendingVerdict verdict = renting::judgeNewOrder(ctx->setup.channel.ledger.guard, ctx->setup.channel.panel, false);
    if (verdict.kind != renting::SpendingVerdict::Kind::Go) {
        post(ctx, rental.key, [why = verdict.text](Rental& r) {
            if (r.state != RentalState::Arrived) return;
            r.state = RentalState::ReuseFailed;
            r.reuseFailure = why;
            r.rentedAt = QDateTime();
        });
        co_return false;
    }
    const renting::RentIntent intent{ctx->setup.channel.panel, rental.projectId(), rental.projectName,
                                     kernel::clock().now(), false};
    const renting::IntentKey intentKey = co_await renting::writeRentIntent(ctx->setup.channel.ledger, intent);
    co_await ctx->setup.channel.giveBack(renting::GiveBack::Release, rental);
    ReuseOutcome last = ReuseOutcome::Failed;
    bool lost = false;
    for (int attempt = 0; attempt < ctx->setup.rules.reuseAttempts; ++attempt) {
        co_await kernel::pause(ctx->setup.rules.reusePauseMs);
        const ReuseReply reply = co_await net::uncut(rentAgainOnce(ctx, rental, intent, intentKey));
        last = reply.outcome;
        lost = lost || reply.lost;
        if (last == ReuseOutcome::Renewed) co_return true;
        if (reply.heldBack) break;
    }
    if (!lost) renting::rentResolved(intentKey);
    if (last == ReuseOutcome::Failed) {
        post(ctx, rental.key, [](Rental& r) {
            r.state = RentalState::ReuseFailed;
            r.rentedAt = QDateTime();
        });
    }
    co_return false;
}

// Asks for the SMS; true when it arrived.
kernel::Work<bool> fetchSms(Context ctx, Rental rental, int rowNumber) {
    const ReceiveChannel& ch = ctx->setup.channel;
    const FetchReply reply = parseFetchReply(co_await ctx->setup.rules.fetch(
        numberRequestUrl(ch.access, ctx->setup.fetchAddress, net::endpoint(net::Api::FetchSms).path,
                         rental.projectId(), rental.number)));
    // Every answer repeats the time; the row changes (and is drawn again) only when it moved.
    if (reply.hasLastCodeTime && reply.lastCodeTime != rental.lastCodeTime)
        post(ctx, rental.key, [t = reply.lastCodeTime](Rental& r) { r.lastCodeTime = t; });
    if (!reply.hasSms) co_return false;
    const QString code = extractCode(reply.sms, readStoredRules(ctx->setup.storeDir));
    // The row takes the SMS and the log and the alert hear of it in the same turn of the GUI thread.
    const auto arrived = [key = rental.key, number = rental.number, sms = reply.sms, code, rowNumber,
                          multiple = ctx->multipleReceive->load(), poller = ctx->poller](RentalList& list) {
        const bool listed = list.update(key, [&](Rental& r) {
            r.state = RentalState::Arrived;
            r.sms = sms;
            r.code = code;
        });
        if (listed && poller) {
            Q_EMIT poller->smsArrived(rowNumber, number, sms, multiple);
            if (!code.isEmpty()) Q_EMIT poller->codeArrived(number, code);
        }
        return listed;
    };
    // False for a record removed meanwhile: its SMS is nobody's now.
    co_return co_await kernel::onGui(ch.rentals, arrived);
}

bool expired(const Rental& rental) {
    return elapsedSeconds(rental.rentedAt, kernel::clock().now()) > kWatchLimitSeconds;
}

kernel::Work<void> stopWhenExpired(Context ctx, Rental rental) {
    if (!expired(rental)) co_return;
    if (rental.state == RentalState::Arrived) co_return;
    const std::optional<Rental> now = co_await findRecord(ctx, rental.key);
    if (!now || now->state == RentalState::Arrived) co_return;
    // Shown as stopped at once; finished in the journal only once the platform answered the give-back,
    // and kept as "释放失败" when it did not.
    Rental stopping = *now;
    stopping.state = RentalState::Stopped;
    post(ctx, rental.key, [](Rental& r) { r.state = RentalState::Stopped; });
    const renting::GiveBackResult result =
        co_await ctx->setup.channel.giveBack(renting::GiveBack::Release, stopping);
    if (result.outcome == renting::GiveBackOutcome::NoAnswer) {
        kernel::postTo(ctx->setup.channel.rentals, [stopping, result](RentalList& list) {
            settleGiveBack(list, stopping, result);
        });
    } else {
        post(ctx, rental.key, [](Rental& r) { r.rentedAt = QDateTime(); });
    }
    co_await kernel::pause(kFetchPauseMs);
}

// A row's fetch and, once it was answered (or not), its ten-minute stop. A number is given back only
// after a fetch that started past its limit: one whose answer merely came after it asks once more in the
// next pass, so a code that arrived meanwhile is still taken. Runs beside the loop.
kernel::Work<void> fetchThenStop(Context ctx, Rental rental, int rowNumber) {
    if (rental.state == RentalState::Reading) {
        const bool pastLimitAtStart = expired(rental);
        // Not inside a "&&": GCC 12 loses the frame's parameters there in a workflow started this way.
        const bool arrived = co_await fetchSms(ctx, rental, rowNumber);
        if (arrived || !pastLimitAtStart) co_return;
    }
    co_await stopWhenExpired(ctx, rental);
}

kernel::Work<void> pollRecord(Context ctx, quint64 key, int rowNumber) {
    std::optional<Rental> found = co_await findRecord(ctx, key);
    if (!found) co_return;
    Rental& r = *found;
    if (!ctx->setup.rules.watches(r)) co_return;
    if (!r.watched()) {
        co_await kernel::pause(kUnwatchedRowMs);
        co_return;
    }
    // Its fetch is still out: the row waits for that answer, and costs the pass nothing.
    if (ctx->fetches->busy(key)) co_return;
    if (r.state == RentalState::Arrived && *ctx->multipleReceive) {
        // A number rented again carries a fresh time: the old one must not stop it in this pass.
        if (co_await rentAgain(ctx, r)) co_return;
    }
    if (r.number.isEmpty()) co_return;
    if (r.state == RentalState::Reading) {
        // The contract's pace is kept between the starts of the fetches, not their answers.
        post(ctx, key, [](Rental& row) { ++row.fetchCount; });
        co_await kernel::pause(kFetchPauseMs);
    } else if (r.state == RentalState::Arrived || !expired(r)) {
        co_return;
    }
    // Named first: GCC 12 mishandles a coroutine's temporary argument inside a co_await expression.
    kernel::Work<void> fetch = fetchThenStop(ctx, r, rowNumber);
    co_await ctx->fetches->start(key, std::move(fetch));
}

kernel::Work<void> pollLoop(Context ctx) {
    for (;;) {
        const QList<Rental> rows = co_await kernel::onGui(ctx->setup.channel.rentals,
                                                          [](RentalList& list) { return list.snapshot(); });
        for (int i = 0; i < rows.size(); ++i) co_await pollRecord(ctx, rows[i].key, i + 1);
        co_await kernel::pause(ctx->setup.rules.passPauseMs);
    }
}
}  // namespace

PollRules channel1PollRules(const kernel::PlatformAccess& access, const QString& rentAddress) {
    PollRules rules;
    rules.watches = [](const Rental& r) { return isPolledProject(r.projectId()); };
    rules.fetch = [](QString url) { return net::getText(std::move(url)); };
    rules.rentAgainUrl = [access, rentAddress](const Rental& r) {
        return numberRequestUrl(access, rentAddress, net::endpoint(net::Api::Rent).path, r.projectId(),
                                r.number);
    };
    rules.rentAgainTransport = [](QString url) { return net::getAnswer(std::move(url)); };
    rules.readRentAgain = readChannel1RentAgain;
    return rules;
}

NumberPoller::NumberPoller(PollerSetup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {}

NumberPoller::~NumberPoller() {
    stop();
}

void NumberPoller::start() {
    if (started_) return;
    started_ = true;
    tasks_.startLoop(pollLoop(std::make_shared<const PollContext>(
        PollContext{setup_, QPointer<NumberPoller>(this), multipleReceive_,
                    std::make_shared<kernel::RowFetches>(tasks_.starter())})));
}

void NumberPoller::stop() {
    started_ = false;
    tasks_.cancelAll();
}

kernel::Work<void> fillLocations(QPointer<RentalList> rentals) {
    for (;;) {
        co_await kernel::onGui(rentals, [](RentalList& list) {
            for (const Rental& r : list.snapshot())
                if (!r.number.isEmpty() && r.location.isEmpty())
                    list.update(r.key, [](Rental& row) { row.location = QStringLiteral("未知"); });
        });
        co_await kernel::pause(kLocationPassMs);
    }
}

}  // namespace receive
