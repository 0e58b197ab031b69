#include "receive/acquisition.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "kernel/api.h"
#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "app/session.h"
#include "kernel/waiting.h"
#include "net/http_request.h"
#include "receive/loop_mode.h"
#include "receive/number_row.h"
#include "receive/rent_filters.h"
#include "ui/channel1_panel.h"
#include "ui/control_group.h"
#include "ui/message_box.h"
#include "ui/report_list.h"

namespace receive {
namespace {
const QString kRentPath = QStringLiteral("/yh_qh/");
const QString kInUse = QStringLiteral("号码已在使用中");

QString favouriteText(const QPointer<ui::Channel1Panel>& panel) {
    return kernel::onGui([&] { return panel ? panel->favourites->currentText() : QString(); });
}

QString specifiedNumber(const QPointer<ui::Channel1Panel>& panel) {
    return kernel::onGui([&] { return panel ? panel->specifiedNumber->text() : QString(); });
}

FilterChoice filterChoice(const QPointer<ui::Channel1Panel>& panel) {
    return kernel::onGui([&] {
        FilterChoice c;
        if (!panel) return c;
        c.operatorIndex = panel->operatorCombo->currentIndex();
        c.operatorText = panel->operatorCombo->currentText();
        c.regionText = panel->regionCombo->currentText();
        c.cardIndex = panel->cardCombo->currentIndex();
        c.cardText = panel->cardCombo->currentText();
        for (int i = 0; i < panel->segments->count(); ++i) {
            const QListWidgetItem* item = panel->segments->item(i);
            if (item->checkState() == Qt::Checked) c.tickedSegments.append(item->text());
        }
        return c;
    });
}

int wantedCount(const QPointer<ui::Channel1Panel>& panel) {
    return kernel::onGui([&] { return panel ? panel->count->text().trimmed().toInt() : 0; });
}

// Appends the rented number, numbered by the list's size at that moment.
void appendRentedRow(const ReceiveChannel& channel, const RentReply& reply, const QString& projectId) {
    QStringList cells = newRowCells(reply, projectId, kernel::clock().now());
    const ui::ListAccess access = channel.access();
    kernel::onGui([&] {
        if (ui::ReportModel* m = access.model()) {
            cells[0] = QString::number(m->rowCount() + 1);
            m->appendRow(cells);
        }
    });
}

// The chosen project id when it is at least 1000, else "" (nothing is requested then).
QString usableProjectId(const QPointer<ui::Channel1Panel>& panel) {
    const QString text = favouriteText(panel);
    if (text.isEmpty()) return {};
    const QString id = projectIdOf(text);
    return projectNumber(id) >= 1000 ? id : QString();
}

QString request(const QString& url) {
    return net::getText(url);
}

void offerReleaseOfNumberInUse(const ReceiveChannel& channel, const QPointer<ui::Channel1Panel>& panel) {
    const QString text = kInUse + QStringLiteral(" >> \r\n") + kInUse + QStringLiteral(" >> \r\n") +
                         QStringLiteral("确定=释放当前号码 | 取消=忽略");
    if (ui::showMessage(text, ui::MsgIcon::None, ui::MsgButtons::OkCancel, kInUse) != ui::MsgAnswer::Ok)
        return;
    const QString projectId = projectIdOf(favouriteText(panel));
    const QString number = specifiedNumber(panel);
    const QString reply = request(channel.giveBackUrl(GiveBack::Release, projectId, number));
    ui::showMessage(reply, ui::MsgIcon::Question);
}
}  // namespace

void acquireNumbers(const ReceiveChannel& channel, QPointer<ui::Channel1Panel> panel) {
    ui::ControlGroupGuard guard(panel, ui::Channel1Panel::actionControls());
    const QString projectId = usableProjectId(panel);
    if (projectId.isEmpty()) return;
    releaseAllListed(channel);
    kernel::onGui([&] {
        if (panel) panel->specifiedNumber->clear();
    });
    const RentFilters filters = rentFilters(filterChoice(panel));
    const int count = wantedCount(panel);
    for (int attempt = 0; attempt < count; ++attempt) {
        const QString reply = request(kernel::apiUrl(app::session().apiAddress81, kRentPath,
                                                  rentParams(projectId, filters, receiveLoopMode())));
        const RentReply rent = parseRentReply(reply);
        if (rent.ok) {
            appendRentedRow(channel, rent, projectId);
        } else if (rent.refused) {
            ui::showMessage(reply);
            if (saysNoNumbersLeft(reply)) return;
        }
        kernel::delayPumping(1000);
    }
}

void acquireSpecifiedNumber(const ReceiveChannel& channel, QPointer<ui::Channel1Panel> panel) {
    ui::ControlGroupGuard guard(panel, ui::Channel1Panel::actionControls());
    const QString projectId = usableProjectId(panel);
    if (projectId.isEmpty()) return;
    const QString number = specifiedNumber(panel);
    if (number.isEmpty()) return;
    releaseAllListed(channel);
    const QString reply =
        request(numberRequestUrl(app::session().apiAddress81, kRentPath, projectId, number));
    const RentReply rent = parseRentReply(reply);
    if (rent.ok) {
        appendRentedRow(channel, rent, projectId);
        return;
    }
    if (!rent.refused) return;
    const QString message = QString(reply).remove(QStringLiteral("0|"));
    if (message != kInUse) {
        ui::showMessage(message, ui::MsgIcon::Question);
        return;
    }
    offerReleaseOfNumberInUse(channel, panel);
}

}  // namespace receive
