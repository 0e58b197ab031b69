#include "receive/channel1_setup.h"

#include "net/endpoints.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "net/http_request.h"
#include "receive/rent_wire.h"
#include "receive/channel1_panel.h"

namespace receive {

QString chosenFavouriteAbove1000(receive::Channel1Panel* panel) {
    if (!panel || panel->favourites->currentIndex() < 0) return {};
    const QString id = projectIdOf(panel->favourites->currentText());
    return projectNumber(id) > 1000 ? id : QString();
}

ReceiveChannel channel1(receive::Channel1Panel* panel, RentalList* rentals, const kernel::PlatformAccess& access) {
    ReceiveChannel c;
    c.root = panel;
    c.list = panel->numbers;
    c.rentals = rentals;
    c.controls = receive::Channel1Panel::actionControls();
    c.progressText = panel->progressText;
    c.access = access;
    const net::Endpoint& release = net::endpoint(net::Api::Release);
    c.serviceAddress = access.address(release.service);
    c.releasePath = release.path;
    c.blacklistPath = net::endpoint(net::Api::Blacklist).path;
    c.transport = [](QString url) { return net::getAnswer(std::move(url)); };
    QPointer<receive::Channel1Panel> guarded(panel);
    c.menuAllowed = [guarded] { return !chosenFavouriteAbove1000(guarded).isEmpty(); };
    c.menuTitle = QStringLiteral("取号功能");
    return c;
}

RentOrder rentOrder(receive::Channel1Panel* panel, const ReceiveChannel& channel) {
    RentOrder o;
    const QString text = panel->favourites->currentText();
    const QString id = text.isEmpty() ? QString() : projectIdOf(text);
    o.projectId = projectNumber(id) >= 1000 ? id : QString();
    renting::FilterChoice& c = o.filters;
    c.operatorIndex = panel->operatorCombo->currentIndex();
    c.operatorText = panel->operatorCombo->currentText();
    c.regionText = panel->regionCombo->currentText();
    c.cardIndex = panel->cardCombo->currentIndex();
    c.cardText = panel->cardCombo->currentText();
    for (int i = 0; i < panel->segments->count(); ++i) {
        const QListWidgetItem* item = panel->segments->item(i);
        if (item->checkState() == Qt::Checked) c.tickedSegments.append(item->text());
    }
    o.count = panel->count->text().trimmed().toInt();
    o.specifiedNumber = panel->specifiedNumber->text();
    if (channel.rentals) o.listed = channel.rentals->snapshot();
    o.rentAddress = channel.access.address(net::endpoint(net::Api::Rent).service);
    return o;
}

}  // namespace receive
