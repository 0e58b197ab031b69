#include "receive/receive_channel.h"

#include "kernel/gui_thread.h"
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

bool ReceiveChannel::giveBack(GiveBack kind, const Rental& rental) const {
    const QString projectId = rental.projectId();
    if (rental.number.isEmpty() || projectId.isEmpty()) return false;
    const bool answered = !transport(giveBackUrl(kind, projectId, rental.number)).isEmpty();
    // Posted like the removal that follows, so the list's listeners learn the outcome first.
    kernel::postTo(rentals, [rental, blacklisted = kind == GiveBack::Blacklist, answered](RentalList& list) {
        Q_EMIT list.givenBack(rental, blacklisted, answered);
    });
    return true;
}

void runWithControlsDisabled(const ReceiveChannel& channel, std::function<void()> work) {
    ui::setControlsEnabled(channel.root, channel.controls, false);
    kernel::startWorker([root = channel.root, controls = channel.controls, work = std::move(work)] {
        work();
        kernel::postTo(root, [controls](QWidget& w) { ui::setControlsEnabled(&w, controls, true); });
    });
}

void releaseAllListed(const ReceiveChannel& channel, const QList<Rental>& listed, GiveBack kind) {
    showProgress(channel, kReleasing);
    for (const Rental& rental : listed) {
        channel.giveBack(kind, rental);
        kernel::delayPumping(200);
    }
    QList<quint64> keys;
    for (const Rental& rental : listed) keys.append(rental.key);
    kernel::postTo(channel.rentals, [keys](RentalList& list) {
        for (quint64 key : keys) list.remove(key);
    });
    showProgress(channel, QString());
}

void releaseAllNow(const ReceiveChannel& channel) {
    if (!channel.rentals) return;
    const QList<Rental> listed = channel.rentals->snapshot();
    kernel::runOffGui([&channel, &listed] { releaseAllListed(channel, listed); });
    for (const Rental& r : listed)
        if (channel.rentals) channel.rentals->remove(r.key);
}

void showRentals(const ReceiveChannel& channel) {
    if (!channel.list || !channel.rentals) return;
    QList<ColumnHead> heads;
    for (const ui::Column& c : channel.list->columns()) heads.append({c.title, c.align});
    channel.list->showModel(new RentalTableModel(channel.rentals, heads, channel.list));
}

}  // namespace receive
