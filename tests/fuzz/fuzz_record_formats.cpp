#include "docking/docking_wire.h"
#include "finance/paging.h"
#include "finance/record_wire.h"
#include "fuzz_input.h"

// The body stands for a docking list, a record list or a page; the second text for a search text or
// the page label shown.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [body, text] = fuzzsupport::twoTexts(data, size);
    for (const docking::DockingRecord& record : docking::parseDockings(body)) {
        for (int column = 0; column < docking::dockingColumn::kCount; ++column)
            docking::dockingCell(record, column);
        record.matches(text);
        docking::isUsableCode(record.code);
    }
    docking::isSuccess(body);
    // One counter serves all three lists and grows with each cell, not each row: two withdrawals
    // of 8 columns raise it by 16.
    int serial = 0;
    for (const finance::UsageRecord& r : finance::parseUsageRecords(body))
        for (int column = 0; column <= finance::usageColumn::kSms; ++column)
            finance::usageCell(r, column, ++serial);
    for (const finance::WithdrawalRecord& r : finance::parseWithdrawals(body))
        for (int column = 0; column < 8; ++column) finance::withdrawalCell(r, column, ++serial);
    for (const finance::RechargeRecord& r : finance::parseRecharges(body))
        for (int column = 0; column <= finance::rechargeColumn::kResult; ++column)
            finance::rechargeCell(r, column, ++serial);
    finance::integerValue(text);
    finance::readPageLabel(text);
    using finance::PageAction;
    // The second text plays the page label for every action, so a malformed label is tried with
    // each of them.
    for (const PageAction action : {PageAction::Load, PageAction::Search, PageAction::First,
                                    PageAction::Previous, PageAction::Next, PageAction::Last}) {
        const finance::PagePlan plan = finance::planPage(action, text);
        // An outcome is worked out only for a plan without a refusal; a refused plan has no page
        // to judge.
        if (plan.refusal.isEmpty()) finance::pageOutcome(action, plan, body);
    }
    return 0;
}
