#include "receive/receive_channel.h"

#include "receive/rental_journal_entry.h"

#include "receive/rent_wire.h"
#include "receive/rental_table_model.h"
#include "renting/give_back.h"

namespace receive {
namespace {
const QString kReleasing = QStringLiteral("正在释放当前列表手机号码中请稍候..");
constexpr int kReleasePauseMs = 200;

void showProgress(const QPointer<QLabel>& label, const QString& text) {
    kernel::postTo(label, [text](QLabel& l) { l.setText(text); });
}

// Shows the release progress while it lives; cleared on every way out, a stop included.
class ProgressShown {
public:
    explicit ProgressShown(QPointer<QLabel> label) : label_(std::move(label)) {
        showProgress(label_, kReleasing);
    }
    ~ProgressShown() { showProgress(label_, QString()); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    QPointer<QLabel> label_;
};

kernel::Work<renting::GiveBackResult> sendGiveBack(ReceiveChannel channel, renting::GiveBack kind,
                                                   Rental rental) {
    const QString projectId = rental.projectId();
    if (rental.number.isEmpty() || projectId.isEmpty()) co_return renting::GiveBackResult{};
    const renting::GiveBackResult result = co_await renting::requestGiveBack(
        channel.giveBackUrl(kind, projectId, rental.number), channel.transport);
    // Posted like the list change that follows, so the list's listeners learn the outcome first.
    kernel::postTo(channel.rentals, [rental, blacklisted = kind == renting::GiveBack::Blacklist,
                                     answered = result.outcome == renting::GiveBackOutcome::Answered](
                                        RentalList& list) { Q_EMIT list.givenBack(rental, blacklisted, answered); });
    co_return result;
}

void postSettle(const QPointer<RentalList>& rentals, Rental givenBack, renting::GiveBackResult result) {
    kernel::postTo(rentals, [givenBack = std::move(givenBack), result = std::move(result)](RentalList& list) {
        settleGiveBack(list, givenBack, result);
    });
}
}  // namespace

kernel::Work<renting::GiveBackResult> giveBackAndSettle(ReceiveChannel channel, renting::GiveBack kind,
                                                        Rental rental) {
    const renting::GiveBackResult result = co_await channel.giveBack(kind, rental);
    postSettle(channel.rentals, std::move(rental), result);
    co_return result;
}

namespace {
// A closing give-back: stopping does not cut it, so its answer is always applied.
kernel::Work<renting::GiveBackOutcome> releaseUncut(ReceiveChannel channel, Rental rental) {
    const renting::GiveBackResult result = co_await net::uncut(
        giveBackAndSettle(std::move(channel), renting::GiveBack::Release, std::move(rental)));
    co_return result.outcome;
}
}  // namespace

QString ReceiveChannel::giveBackUrl(renting::GiveBack kind, const QString& projectId,
                                    const QString& number) const {
    return numberRequestUrl(access, serviceAddress,
                            kind == renting::GiveBack::Release ? releasePath : blacklistPath, projectId,
                            number);
}

kernel::Work<renting::GiveBackResult> ReceiveChannel::giveBack(renting::GiveBack kind, Rental rental) const {
    // Not a coroutine itself: the workflow gets its own copy of the channel now.
    return sendGiveBack(*this, kind, std::move(rental));
}

kernel::Work<int> releaseAllListed(ReceiveChannel channel, QList<Rental> listed, renting::GiveBack kind) {
    const ProgressShown progress(channel.progressText);
    int unanswered = 0;
    for (const Rental& rental : listed) {
        const renting::GiveBackResult result = co_await giveBackAndSettle(channel, kind, rental);
        if (result.outcome == renting::GiveBackOutcome::NoAnswer) ++unanswered;
        co_await kernel::pause(kReleasePauseMs);
    }
    co_return unanswered;
}

renting::ClosingGiveBack closingGiveBack(const ReceiveChannel& channel) {
    renting::ClosingGiveBack out;
    out.pauseMs = kReleasePauseMs;
    if (!channel.rentals) return out;
    for (const Rental& rental : channel.rentals->snapshot())
        out.giveBacks.append([channel, rental] { return releaseUncut(channel, rental); });
    out.shownMeanwhile = std::make_shared<const ProgressShown>(channel.progressText);
    return out;
}

void showRentals(const ReceiveChannel& channel) {
    if (!channel.list || !channel.rentals) return;
    channel.list->setModel(new RentalTableModel(channel.rentals, channel.panel, channel.list));
}

renting::JournalFollowing journalFollowing(const ReceiveChannel& channel) {
    // A left-over number is not listed: its give-back tells the recorder alone, as the send panel's does.
    ReceiveChannel unlisted = channel;
    unlisted.rentals = nullptr;
    return {[rentals = channel.rentals](const journal::JournalEntry& e) {
                if (rentals) rentals->add(resumedRental(e));
            },
            [unlisted](journal::JournalEntry e) {
                return unlisted.giveBack(renting::GiveBack::Release, resumedRental(e));
            }};
}

}  // namespace receive
