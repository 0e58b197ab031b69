#include "receive/channel1_controller.h"

#include "net/endpoints.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "receive/acquisition.h"
#include "receive/channel1_setup.h"
#include "receive/code_alerts.h"
#include "receive/extraction_settings.h"
#include "receive/list_actions.h"
#include "receive/loop_mode.h"
#include "receive/number_poller.h"
#include "receive/poll_wire.h"
#include "receive/rental_table_model.h"
#include "renting/panel_set.h"
#include "renting/renting_run.h"
#include "receive/channel1_panel.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "ui/widgets.h"

namespace receive {

Channel1Controller::Channel1Controller(Channel1Panel* panel, Channel1SettingsItems settings,
                                       kernel::PlatformAccess access, QString storeDir,
                                       kernel::ClientSettings* kept, QObject* parent)
    : QObject(parent),
      panel_(panel),
      storeDir_(std::move(storeDir)),
      rentals_(new RentalList(this)),
      actions_(new ListActions(channel1(panel, rentals_, access), this)),
      alerts_(new CodeAlerts(kept, this)) {
    showRentals(actions_->channel());

    PollerSetup setup;
    setup.channel = actions_->channel();
    setup.rules = channel1PollRules(access, access.address(net::endpoint(net::Api::Rent).service));
    setup.fetchAddress = access.address(net::endpoint(net::Api::FetchSms).service);
    setup.storeDir = storeDir_;
    poller_ = std::make_unique<NumberPoller>(std::move(setup));
    poller_->setMultipleReceive(panel->multipleReceive->isChecked());
    connect(panel->multipleReceive, &QCheckBox::toggled, this,
            [this](bool on) { poller_->setMultipleReceive(on); });
    QPointer<QPlainTextEdit> log(panel->smsLog);
    connect(poller_.get(), &NumberPoller::smsArrived, this,
            [log](int rowNumber, const QString& number, const QString& sms, bool multiple) {
                if (!log) return;
                const QString line = smsLogLine(multiple, rowNumber, number, sms);
                if (multiple) {
                    log->moveCursor(QTextCursor::End);
                    log->insertPlainText(line);
                } else {
                    log->setPlainText(line);
                }
            });
    connect(poller_.get(), &NumberPoller::codeArrived, alerts_, &CodeAlerts::codeArrived);
    ui::acceptWholeNumbers(panel->count, 1, kMaxRentCount);
    connectPanel();
    connectMenus(settings);
}

Channel1Controller::~Channel1Controller() {
    stopBackground();
}

void Channel1Controller::connectPanel() {
    receive::Channel1Panel* panel = panel_;
    QPointer<receive::Channel1Panel> guarded(panel);
    renting::RentingRun* renting = actions_->useRentButton(panel->acquireButton);
    connect(panel->acquireButton, &QPushButton::clicked, this, [this, guarded, renting] {
        renting->clicked([&]() -> std::optional<kernel::Work<void>> {
            if (!guarded) return std::nullopt;
            if (guarded->favourites->currentText().contains(QStringLiteral("您未收藏"))) {
                ui::showMessage(QStringLiteral("请先收藏项目,再取手机号!"));
                return std::nullopt;
            }
            const RentOrder order = rentOrder(guarded, actions_->channel());
            if (!order.projectId.isEmpty()) guarded->specifiedNumber->clear();
            return acquireNumbers(actions_->channel(), order);
        });
    });
    connect(panel->specifiedButton, &QPushButton::clicked, this, [this, guarded, renting] {
        renting->clickedForOne([&]() -> std::optional<kernel::Work<void>> {
            if (!guarded) return std::nullopt;
            return acquireSpecifiedNumber(actions_->channel(), rentOrder(guarded, actions_->channel()));
        });
    });
    connect(panel->ignoreBlacklist, &QCheckBox::clicked, this,
            [](bool ticked) { setReceiveLoopMode(ticked ? QStringLiteral("2") : QStringLiteral("1")); });
    connect(panel->releaseAll, &QPushButton::clicked, actions_, &ListActions::releaseAll);
    connect(panel->blacklistAll, &QPushButton::clicked, actions_, &ListActions::blacklistAll);
}

void Channel1Controller::connectMenus(const Channel1SettingsItems& settings) {
    connect(settings.extractionRules, &QAction::triggered, this,
            [this] { openExtractionSettings(storeDir_, recentSms); });
    settings.autoCopy->setChecked(alerts_->autoCopyEnabled());
    connect(settings.autoCopy, &QAction::toggled, alerts_, &CodeAlerts::setAutoCopyEnabled);
}

void Channel1Controller::startPoller() {
    poller_->start();
}

void Channel1Controller::startLocationFiller() {
    if (fillingLocations_) return;
    fillingLocations_ = true;
    loops_.startLoop(fillLocations(rentals_));
}

void Channel1Controller::stopRenting(std::function<void()> whenStopped) {
    actions_->stopAll(std::move(whenStopped));
}

void Channel1Controller::stopBackground() {
    if (poller_) poller_->stop();
    fillingLocations_ = false;
    loops_.cancelAll();
}

renting::ClosingGiveBack Channel1Controller::closingGiveBack() const {
    return receive::closingGiveBack(actions_->channel());
}

void Channel1Controller::keepIn(const renting::Ledger& ledger) {
    actions_->keepIn(ledger);
    poller_->keepIn(ledger);
}

int Channel1Controller::panelNumber() const {
    return actions_->channel().panel;
}

void Channel1Controller::logLine(const QString& text) {
    panel_->smsLog->appendPlainText(text);
}

renting::JournalFollowing Channel1Controller::journalFollowing() const {
    return receive::journalFollowing(actions_->channel());
}

}  // namespace receive
