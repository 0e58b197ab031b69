#include "receive/channel23_controller.h"

#include "net/endpoints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "receive/channel23.h"
#include "receive/channel23_acquisition.h"
#include "receive/code_alerts.h"
#include "receive/list_actions.h"
#include "receive/loop_mode.h"
#include "receive/number_poller.h"
#include "renting/panel_set.h"
#include "renting/renting_notices.h"
#include "renting/renting_run.h"
#include "receive/channel3_panel.h"
#include "ui/message_box.h"

namespace receive {

Channel23Controller::Channel23Controller(Channel23 which, receive::Channel23Panel* panel,
                                         kernel::PlatformAccess access, QString storeDir, CodeAlerts* alerts,
                                         QObject* parent)
    : QObject(parent),
      which_(which),
      panel_(panel),
      rentals_(new RentalList(this)),
      actions_(new ListActions(channel23ReceiveChannel(which, panel, rentals_, access), this)) {
    showRentals(actions_->channel());
    PollerSetup setup;
    setup.channel = actions_->channel();
    setup.rules = channel23PollRules(which, access);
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

Channel23Controller::~Channel23Controller() {
    stopBackground();
}

void Channel23Controller::connectPanel() {
    receive::Channel23Panel* panel = panel_;
    renting::RentingRun* renting = actions_->useRentButton(panel->acquireButton);
    connect(panel->acquireButton, &QPushButton::clicked, this, [this, renting] {
        renting->clicked([&]() -> std::optional<kernel::Work<void>> {
            if (!panel_) return std::nullopt;
            Channel23RentOrder order = rentOrder();
            if (order.count < 1) {
                ui::showMessage(renting::kRentCountMissing, ui::MsgIcon::Question);
                return std::nullopt;
            }
            if (order.target.ok) panel_->specifiedNumber->clear();
            // A count above the most one click rents is cut, and the box shows what is rented.
            if (order.count == kMostRentsPerClick) panel_->count->setText(QString::number(order.count));
            return rentChannel23Numbers(actions_->channel(), order);
        });
    });
    connect(panel->specifiedButton, &QPushButton::clicked, this, [this, renting] {
        renting->clickedForOne([&]() -> std::optional<kernel::Work<void>> {
            if (!panel_) return std::nullopt;
            return rentChannel23GivenNumber(actions_->channel(), rentOrder());
        });
    });
    connect(panel->releaseAll, &QPushButton::clicked, actions_, &ListActions::releaseAll);
    connect(panel->blacklistAll, &QPushButton::clicked, actions_, &ListActions::blacklistAll);
}

Channel23Panel* Channel23Controller::panel() const {
    return panel_;
}

Channel23RentOrder Channel23Controller::rentOrder() const {
    Channel23RentOrder o;
    o.which = which_;
    if (which_ == Channel23::Two) {
        o.target = channel2Target(panel_->projects->currentText());
    } else if (auto* three = qobject_cast<receive::Channel3Panel*>(panel_.data())) {
        o.target = channel3Target(three->offers->currentText());
    }
    o.filters = channel23Filters({panel_->operatorCombo->currentText(), panel_->regionCombo->currentText(),
                                  panel_->cardCombo->currentText(), panel_->tickedSegments()});
    o.loopMode = receiveLoopMode();
    o.count = rentCountOf(panel_->count->text());
    o.givenNumber = panel_->specifiedNumber->text();
    o.listed = rentals_->snapshot();
    return o;
}

void Channel23Controller::appendToLog(const QString& number, const QString& sms) {
    if (!panel_) return;
    panel_->smsLog->moveCursor(QTextCursor::End);
    panel_->smsLog->insertPlainText(channel23SmsLogLine(number, sms));
}

void Channel23Controller::startPoller() {
    poller_->start();
}

void Channel23Controller::stopRenting(std::function<void()> whenStopped) {
    actions_->stopAll(std::move(whenStopped));
}

void Channel23Controller::stopBackground() {
    if (poller_) poller_->stop();
}

renting::ClosingGiveBack Channel23Controller::closingGiveBack() const {
    return receive::closingGiveBack(actions_->channel());
}

void Channel23Controller::keepIn(const renting::Ledger& ledger) {
    actions_->keepIn(ledger);
    poller_->keepIn(ledger);
}

int Channel23Controller::panelNumber() const {
    return actions_->channel().panel;
}

void Channel23Controller::logLine(const QString& text) {
    if (panel_) panel_->smsLog->appendPlainText(text);
}

renting::JournalFollowing Channel23Controller::journalFollowing() const {
    return receive::journalFollowing(actions_->channel());
}

}  // namespace receive
