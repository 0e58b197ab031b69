#include "send/send_give_back.h"

#include "send/send_journal_entry.h"

#include "send/send_list.h"
#include "send/send_wire.h"

namespace sending {
namespace {
constexpr int kGiveBackPauseMs = 400;

// A closing give-back: a stop does not cut it, so its answer always reaches the list.
kernel::Work<renting::GiveBackOutcome> releaseForClosing(kernel::PlatformAccess access,
                                                         QPointer<SendList> list, SendRecord row) {
    const renting::GiveBackResult result = co_await net::uncut(
        giveBackNumber(std::move(access), row.projectId, row.phone, renting::GiveBack::Release));
    kernel::postTo(list, [row, result](SendList& l) {
        settleSendGiveBack(l, row, renting::GiveBack::Release, result);
    });
    co_return result.outcome;
}
}  // namespace

kernel::Work<renting::GiveBackResult> giveBackNumber(kernel::PlatformAccess access, QString projectId,
                                                     QString phone, renting::GiveBack kind) {
    const QString url = kind == renting::GiveBack::Blacklist ? blacklistUrl(access, projectId, phone)
                                                             : releaseUrl(access, projectId, phone);
    co_return co_await renting::requestGiveBack(url, renting::clientTransport());
}

bool settleSendGiveBack(SendList& list, const SendRecord& givenBack, renting::GiveBack kind,
                        const renting::GiveBackResult& result) {
    Q_EMIT list.givenBack(givenBack, kind == renting::GiveBack::Blacklist,
                          result.outcome != renting::GiveBackOutcome::NoAnswer);
    return renting::settleGiveBack(list, givenBack, result);
}

// The position (read and written on the GUI thread only) follows the visited row, so rows added
// meanwhile are visited too.
kernel::Work<void> giveBackAllRun(kernel::PlatformAccess access, QPointer<SendList> list,
                                  renting::GiveBack kind) {
    const auto position = std::make_shared<int>(0);
    const auto next = [position](SendList& l) -> std::optional<SendRecord> {
        if (*position >= l.count()) return std::nullopt;
        const SendRecord& r = l.at(*position);
        if (r.state == kStateSubmitted) ++*position;
        return r;
    };
    for (;;) {
        const std::optional<SendRecord> row = co_await kernel::onGui(list, next);
        if (!row) co_return;
        if (row->state != kStateSubmitted) {
            const renting::GiveBackResult result = co_await giveBackNumber(access, row->projectId, row->phone, kind);
            kernel::postTo(list, [row = *row, kind, result, position](SendList& l) {
                const int now = l.rowOf(row.key);
                const bool went = settleSendGiveBack(l, row, kind, result);
                if (now >= 0) *position = went ? now : now + 1;  // a kept row's number may still be rented
            });
        }
        co_await kernel::pause(kGiveBackPauseMs);
    }
}

renting::ClosingGiveBack closingGiveBack(const kernel::PlatformAccess& access, SendList* list) {
    renting::ClosingGiveBack out;
    out.pauseMs = kGiveBackPauseMs;
    for (const SendRecord& r : list->records()) {
        if (r.state == kStateSubmitted) continue;
        out.giveBacks.append([access, list = QPointer<SendList>(list), r] { return releaseForClosing(access, list, r); });
    }
    return out;
}

renting::JournalFollowing journalFollowing(SendList* list, const kernel::PlatformAccess& access) {
    return {[rows = QPointer<SendList>(list)](const journal::JournalEntry& e) {
                if (rows) rows->add(resumedSendRecord(e));
            },
            [access](journal::JournalEntry e) {
                return giveBackNumber(access, e.project, e.number, renting::GiveBack::Release);
            }};
}

}  // namespace sending
