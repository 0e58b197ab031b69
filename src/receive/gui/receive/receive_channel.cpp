#include "receive/receive_channel.h"

#include "receive/rent_wire.h"
#include "receive/rental_table_model.h"
#include "renting/closing.h"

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

kernel::Work<renting::GiveBackOutcome> sendGiveBack(ReceiveChannel channel, renting::GiveBack kind,
                                                    Rental rental) {
    const QString projectId = rental.projectId();
    if (rental.number.isEmpty() || projectId.isEmpty()) co_return renting::GiveBackOutcome::NotSent;
    const net::TextAnswer answer =
        co_await channel.transport(channel.giveBackUrl(kind, projectId, rental.number));
    // Posted like the list change that follows, so the list's listeners learn the outcome first.
    kernel::postTo(channel.rentals,
                   [rental, blacklisted = kind == renting::GiveBack::Blacklist, answered = answer.answered](
                       RentalList& list) { Q_EMIT list.givenBack(rental, blacklisted, answered); });
    co_return answer.answered ? renting::GiveBackOutcome::Answered : renting::GiveBackOutcome::NoAnswer;
}

void postSettle(const QPointer<RentalList>& rentals, Rental givenBack, renting::GiveBackOutcome outcome) {
    kernel::postTo(rentals, [givenBack = std::move(givenBack), outcome](RentalList& list) {
        settleGiveBack(list, givenBack, outcome);
    });
}
}  // namespace

kernel::Work<renting::GiveBackOutcome> giveBackAndSettle(ReceiveChannel channel, renting::GiveBack kind,
                                                         Rental rental) {
    const renting::GiveBackOutcome outcome = co_await channel.giveBack(kind, rental);
    postSettle(channel.rentals, std::move(rental), outcome);
    co_return outcome;
}

namespace {
// A closing give-back: stopping does not cut it, so its answer is always applied.
kernel::Work<renting::GiveBackOutcome> releaseUncut(ReceiveChannel channel, Rental rental) {
    co_return co_await net::uncut(
        giveBackAndSettle(std::move(channel), renting::GiveBack::Release, std::move(rental)));
}
}  // namespace

QString ReceiveChannel::giveBackUrl(renting::GiveBack kind, const QString& projectId,
                                    const QString& number) const {
    return numberRequestUrl(access, serviceAddress,
                            kind == renting::GiveBack::Release ? releasePath : blacklistPath, projectId,
                            number);
}

kernel::Work<renting::GiveBackOutcome> ReceiveChannel::giveBack(renting::GiveBack kind, Rental rental) const {
    // Not a coroutine itself: the workflow gets its own copy of the channel now.
    return sendGiveBack(*this, kind, std::move(rental));
}

void settleGiveBack(RentalList& list, const Rental& givenBack, renting::GiveBackOutcome outcome) {
    const std::optional<Rental> now = list.find(givenBack.key);
    if (!now || now->number != givenBack.number || now->renewals != givenBack.renewals) return;
    if (outcome != renting::GiveBackOutcome::NoAnswer) {
        list.remove(givenBack.key);
        return;
    }
    list.update(givenBack.key, [](Rental& r) {
        r.state = RentalState::ReleaseFailed;
        r.rentedAt = QDateTime();
    });
}

kernel::Work<int> releaseAllListed(ReceiveChannel channel, QList<Rental> listed, renting::GiveBack kind) {
    const ProgressShown progress(channel.progressText);
    int unanswered = 0;
    for (const Rental& rental : listed) {
        if (co_await giveBackAndSettle(channel, kind, rental) == renting::GiveBackOutcome::NoAnswer)
            ++unanswered;
        co_await kernel::pause(kReleasePauseMs);
    }
    co_return unanswered;
}

kernel::Work<void> releaseListForClosing(ReceiveChannel channel,
                                         std::shared_ptr<renting::ClosingTally> tally) {
    const QList<Rental> listed =
        co_await kernel::onGui(channel.rentals, [](RentalList& list) { return list.snapshot(); });
    const ProgressShown progress(channel.progressText);
    // Named, never a temporary inside the co_await expression: the compiler would destroy its captures
    // twice there.
    std::function<kernel::Work<renting::GiveBackOutcome>(int)> giveBackOne = [channel, listed](int i) {
        return releaseUncut(channel, listed[i]);
    };
    co_await renting::giveBackEachForClosing(static_cast<int>(listed.size()), std::move(giveBackOne),
                                             kReleasePauseMs, std::move(tally));
}

void showRentals(const ReceiveChannel& channel) {
    if (!channel.list || !channel.rentals) return;
    QList<ColumnHead> heads;
    for (const ui::Column& c : channel.list->columns()) heads.append({c.title, c.align});
    channel.list->showModel(new RentalTableModel(channel.rentals, heads, channel.list));
}

}  // namespace receive
