#include "receive/receive_channel.h"

#include "kernel/gui_thread.h"
#include "kernel/waiting.h"
#include "kernel/workers.h"
#include "receive/number_row.h"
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
    return transport(giveBackUrl(kind, projectId, rental.number)).answered ? GiveBackOutcome::Answered
                                                                           : GiveBackOutcome::NoAnswer;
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

}  // namespace receive
