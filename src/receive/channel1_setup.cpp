#include "receive/channel1_setup.h"

#include <QComboBox>

#include "app/session.h"
#include "net/http_request.h"
#include "receive/number_row.h"
#include "ui/channel1_panel.h"

namespace receive {

QString chosenFavouriteAbove1000(ui::Channel1Panel* panel) {
    if (!panel || panel->favourites->currentIndex() < 0) return {};
    const QString id = projectIdOf(panel->favourites->currentText());
    return projectNumber(id) > 1000 ? id : QString();
}

ReceiveChannel channel1(ui::Channel1Panel* panel) {
    ReceiveChannel c;
    c.root = panel;
    c.list = panel->numbers;
    c.controls = ui::Channel1Panel::actionControls();
    c.progressText = panel->progressText;
    c.serviceAddress = [] { return app::session().apiAddress107; };
    c.releasePath = QStringLiteral("/yh_sf/");
    c.blacklistPath = QStringLiteral("/yh_lh/");
    c.transport = [](const QString& url) { return net::getText(url); };
    c.projectIdOfRow = [](const QString& column7) { return column7; };
    QPointer<ui::Channel1Panel> guarded(panel);
    c.menuAllowed = [guarded] { return !chosenFavouriteAbove1000(guarded).isEmpty(); };
    c.selectedActionOnWorker = false;
    c.menuTitle = QStringLiteral("取号功能");
    return c;
}

}  // namespace receive
