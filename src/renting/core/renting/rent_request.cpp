#include "renting/rent_request.h"

#include "kernel/clock.h"

namespace renting {

kernel::Work<RentRequestResult> requestRent(Ledger ledger, RentIntent intent,
                                            kernel::Work<net::TextAnswer> request) {
    if (const std::shared_ptr<SpendingGuard> guard = ledger.guard) {
        const SpendingVerdict verdict = guard->judge({intent.orderedAt, intent.byUser}, kernel::clock().now());
        if (verdict.kind == SpendingVerdict::Kind::Refuse) {
            if (intent.report)
                intent.report->ended(OrderReport::End::HeldBack, verdict.text);
            else
                guard->tellHeldBack(intent.panel, verdict.text);
        }
        if (verdict.kind != SpendingVerdict::Kind::Go) co_return RentRequestResult{{}, verdict};
    }
    // Awaited on a line of its own: a co_await inside the braces of the result is miscompiled (its
    // temporaries are destroyed twice).
    net::TextAnswer answer = co_await net::uncut(std::move(request));
    co_return RentRequestResult{std::move(answer), {}};
}

}  // namespace renting
