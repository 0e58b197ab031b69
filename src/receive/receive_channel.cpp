#include "receive/receive_channel.h"

#include <QCoreApplication>

#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "kernel/waiting.h"
#include "kernel/workers.h"
#include "receive/number_row.h"
#include "receive/rental_table_model.h"
#include "ui/control_group.h"

namespace receive {
namespace {
const QString kReleasing = QStringLiteral("正在释放当前列表手机号码中请稍候..");

void showProgress(const ReceiveChannel& channel, const QString& text) {
    kernel::postTo(channel.progressText, [text](QLabel& label) { label.setText(text); });
}
}  // namespace

QString ReceiveChannel::giveBackUrl(GiveBack kind, const QString& projectId, const QString& number) const {
    return numberRequestUrl(access, serviceAddress, kind == GiveBack::Release ? releasePath : blacklistPath,
                            projectId, number);
}

GiveBackOutcome ReceiveChannel::giveBack(GiveBack kind, const Rental& rental) const {
    const QString projectId = rental.projectId();
    if (rental.number.isEmpty() || projectId.isEmpty()) return GiveBackOutcome::NotSent;
    const bool answered = transport(giveBackUrl(kind, projectId, rental.number)).answered;
    // Posted like the list change that follows, so the list's listeners learn the outcome first.
    kernel::postTo(rentals, [rental, blacklisted = kind == GiveBack::Blacklist, answered](RentalList& list) {
        Q_EMIT list.givenBack(rental, blacklisted, answered);
    });
    return answered ? GiveBackOutcome::Answered : GiveBackOutcome::NoAnswer;
}

void settleGiveBack(RentalList& list, quint64 key, GiveBackOutcome outcome) {
    if (outcome != GiveBackOutcome::NoAnswer) {
        list.remove(key);
        return;
    }
    list.update(key, [](Rental& r) {
        r.state = RentalState::ReleaseFailed;
        r.rentedAt = QDateTime();
    });
}

void runWithControlsDisabled(const ReceiveChannel& channel, std::function<void()> work) {
    ui::setControlsEnabled(channel.root, channel.controls, false);
    kernel::startWorker([root = channel.root, controls = channel.controls, work = std::move(work)] {
        work();
        kernel::postTo(root, [controls](QWidget& w) { ui::setControlsEnabled(&w, controls, true); });
    });
}

int releaseAllListed(const ReceiveChannel& channel, const QList<Rental>& listed, GiveBack kind) {
    showProgress(channel, kReleasing);
    QList<std::pair<quint64, GiveBackOutcome>> outcomes;
    int unanswered = 0;
    for (const Rental& rental : listed) {
        const GiveBackOutcome outcome = channel.giveBack(kind, rental);
        if (outcome == GiveBackOutcome::NoAnswer) ++unanswered;
        outcomes.append({rental.key, outcome});
        kernel::delayPumping(200);
    }
    kernel::postTo(channel.rentals, [outcomes](RentalList& list) {
        for (const auto& [key, outcome] : outcomes) settleGiveBack(list, key, outcome);
    });
    showProgress(channel, QString());
    return unanswered;
}

int releaseAllNow(const ReceiveChannel& channel) {
    if (!channel.rentals) return 0;
    const QList<Rental> listed = channel.rentals->snapshot();
    int unanswered = 0;
    kernel::runOffGui([&] { unanswered = releaseAllListed(channel, listed); });
    // The release sequence posted its list changes: they are applied before this returns.
    QCoreApplication::processEvents();
    return unanswered;
}

void showRentals(const ReceiveChannel& channel) {
    if (!channel.list || !channel.rentals) return;
    QList<ColumnHead> heads;
    for (const ui::Column& c : channel.list->columns()) heads.append({c.title, c.align});
    channel.list->showModel(new RentalTableModel(channel.rentals, heads, channel.list));
}

}  // namespace receive
