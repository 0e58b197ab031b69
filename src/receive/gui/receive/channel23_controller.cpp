#include "receive/channel23_controller.h"

#include "net/endpoints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "receive/code_alerts.h"
#include "receive/list_actions.h"
#include "receive/loop_mode.h"
#include "receive/channel23_acquisition.h"
#include "receive/channel23.h"
#include "receive/number_poller.h"
#include "receive/renting_notices.h"
#include "ui/channel3_panel.h"
#include "ui/message_box.h"
#include "ui/renting_run.h"

namespace receive {

MarkerChannelController::MarkerChannelController(MarkerChannel which, ui::MarkerChannelPanel* panel,
                                                 kernel::PlatformAccess access, QString storeDir,
                                                 CodeAlerts* alerts, QObject* parent)
    : QObject(parent),
      which_(which),
      panel_(panel),
      rentals_(new RentalList(this)),
      actions_(new ListActions(markerReceiveChannel(which, panel, rentals_, access), this)) {
    showRentals(actions_->channel());
    PollerSetup setup;
    setup.channel = actions_->channel();
    setup.rules = markerPollRules(which, access);
    setup.fetchAddress = access.address(net::endpoint(net::Api::FetchSms).service);
    setup.storeDir = std::move(storeDir);
    poller_ = std::make_unique<NumberPoller>(std::move(setup));
    poller_->setMultipleReceive(panel->multipleReceive->isChecked());
    connect(panel->multipleReceive, &QCheckBox::toggled, this,
            [this](bool on) { poller_->setMultipleReceive(on); });
    connect(poller_.get(), &NumberPoller::smsArrived, this,
            [this](int, const QString& number, const QString& sms, bool) { appendToLog(number, sms); });
    if (alerts) connect(poller_.get(), &NumberPoller::codeArrived, alerts, &CodeAlerts::codeArrived);
    connectPanel();
}

MarkerChannelController::~MarkerChannelController() {
    stopBackground();
}

void MarkerChannelController::connectPanel() {
    ui::MarkerChannelPanel* panel = panel_;
    ui::RentingRun* renting = actions_->useRentButton(panel->acquireButton);
    connect(panel->acquireButton, &QPushButton::clicked, this, [this, renting] {
        renting->clicked([&]() -> std::optional<kernel::Work<void>> {
            if (!panel_) return std::nullopt;
            MarkerRentOrder order = rentOrder();
            if (order.count < 1) {
                ui::showMessage(kRentCountMissing, ui::MsgIcon::Question);
                return std::nullopt;
            }
            if (order.target.ok) panel_->specifiedNumber->clear();
            // A count above the most one click rents is cut, and the box shows what is rented.
            if (order.count == kMostRentsPerClick) panel_->count->setText(QString::number(order.count));
            return rentMarkerNumbers(actions_->channel(), order);
        });
    });
    connect(panel->specifiedButton, &QPushButton::clicked, this, [this] {
        if (!panel_) return;
        actions_->runHoldingControls(rentMarkerGivenNumber(actions_->channel(), rentOrder()));
    });
    connect(panel->releaseAll, &QPushButton::clicked, actions_, &ListActions::releaseAll);
    connect(panel->blacklistAll, &QPushButton::clicked, actions_, &ListActions::blacklistAll);
}

MarkerRentOrder MarkerChannelController::rentOrder() const {
    MarkerRentOrder o;
    o.which = which_;
    if (which_ == MarkerChannel::Two) {
        o.target = channel2Target(panel_->projects->currentText());
    } else if (auto* three = qobject_cast<ui::Channel3Panel*>(panel_.data())) {
        o.target = channel3Target(three->offers->currentText());
    }
    o.filters = markerFilters({panel_->operatorCombo->currentText(), panel_->regionCombo->currentText(),
                               panel_->cardCombo->currentText(), panel_->tickedSegments()});
    o.loopMode = receiveLoopMode();
    o.count = rentCountOf(panel_->count->text());
    o.givenNumber = panel_->specifiedNumber->text();
    o.listed = rentals_->snapshot();
    return o;
}

void MarkerChannelController::appendToLog(const QString& number, const QString& sms) {
    if (!panel_) return;
    panel_->smsLog->moveCursor(QTextCursor::End);
    panel_->smsLog->insertPlainText(markerSmsLogLine(number, sms));
}

void MarkerChannelController::startPoller() {
    poller_->start();
}

void MarkerChannelController::stopRenting(std::function<void()> whenStopped) {
    actions_->stopAll(std::move(whenStopped));
}

void MarkerChannelController::stopBackground() {
    if (poller_) poller_->stop();
}

kernel::Work<void> MarkerChannelController::giveBackAllForClosing(QPointer<MarkerChannelController> self,
                                                                  std::shared_ptr<ClosingTally> tally) {
    const ReceiveChannel channel =
        co_await kernel::onGui(self, [](MarkerChannelController& c) { return c.actions_->channel(); });
    co_await releaseListForClosing(channel, std::move(tally));
}

}  // namespace receive
