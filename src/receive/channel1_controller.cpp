#include "receive/channel1_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

#include "app/session.h"
#include "kernel/waiting.h"
#include "receive/acquisition.h"
#include "receive/channel1_setup.h"
#include "receive/code_alerts.h"
#include "receive/extraction_settings.h"
#include "receive/list_actions.h"
#include "receive/loop_mode.h"
#include "receive/number_poller.h"
#include "ui/channel1_panel.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

namespace receive {

Channel1Controller::Channel1Controller(ui::MainWindow* window)
    : QObject(window),
      window_(window),
      actions_(new ListActions(channel1(window->channel1), this)),
      alerts_(new CodeAlerts(this)) {
    ui::Channel1Panel* panel = window->channel1;
    PollerSetup setup;
    setup.channel = actions_->channel();
    setup.fetchAddress = [] { return app::session().apiAddress38123; };
    setup.rentAddress = [] { return app::session().apiAddress81; };
    setup.multipleReceive = panel->multipleReceive;
    setup.smsLog = panel->smsLog;
    QPointer<CodeAlerts> alerts(alerts_);
    setup.codeArrived = [alerts](const QString& number, const QString& code) {
        if (alerts) alerts->codeArrived(number, code);
    };
    poller_ = std::make_unique<NumberPoller>(std::move(setup));
    locationFiller_ = std::make_unique<kernel::LoopWorker>([channel = actions_->channel()](kernel::LoopWorker& w) {
        fillLocations(channel);
        w.sleep(500);
    });
    connectPanel();
    connectMenus();
    window->installEventFilter(this);
}

bool Channel1Controller::eventFilter(QObject* watched, QEvent* event) {
    // Stopping the loops lets queued GUI calls run; that must happen while the window is still whole,
    // not from inside its destructor.
    if (watched == window_ && event->type() == QEvent::DeferredDelete) stopBackground();
    return QObject::eventFilter(watched, event);
}

Channel1Controller::~Channel1Controller() {
    stopBackground();
}

void Channel1Controller::connectPanel() {
    ui::Channel1Panel* panel = window_->channel1;
    QPointer<ui::Channel1Panel> guarded(panel);
    connect(panel->acquireButton, &QPushButton::clicked, this, [this, guarded] {
        if (!guarded) return;
        if (guarded->favourites->currentText().contains(QStringLiteral("您未收藏"))) {
            ui::showMessage(QStringLiteral("请先收藏项目,再取手机号!"));
            return;
        }
        kernel::startWorker([channel = actions_->channel(), guarded] { acquireNumbers(channel, guarded); });
    });
    connect(panel->specifiedButton, &QPushButton::clicked, this, [this, guarded] {
        kernel::startWorker(
            [channel = actions_->channel(), guarded] { acquireSpecifiedNumber(channel, guarded); });
    });
    connect(panel->ignoreBlacklist, &QCheckBox::clicked, this,
            [](bool ticked) { setReceiveLoopMode(ticked ? QStringLiteral("2") : QStringLiteral("1")); });
    connect(panel->releaseAll, &QPushButton::clicked, actions_, &ListActions::releaseAll);
    connect(panel->blacklistAll, &QPushButton::clicked, actions_, &ListActions::blacklistAll);
}

void Channel1Controller::connectMenus() {
    if (QAction* rules = window_->actionNamed(QStringLiteral("短信提取格式(A)")))
        connect(rules, &QAction::triggered, this, [] { openExtractionSettings(); });
    if (QMenu* settings = window_->menuNamed(QStringLiteral("[系统设置]"))) {
        QAction* autoCopy = settings->addAction(QStringLiteral("新验证码自动复制(E)"));
        autoCopy->setObjectName(QStringLiteral("新验证码自动复制(E)"));
        autoCopy->setCheckable(true);
        autoCopy->setChecked(CodeAlerts::autoCopyEnabled());
        connect(autoCopy, &QAction::toggled, this, [](bool on) { CodeAlerts::setAutoCopyEnabled(on); });
    }
}

void Channel1Controller::startPoller() {
    poller_->start();
}

void Channel1Controller::startLocationFiller() {
    locationFiller_->start();
}

void Channel1Controller::releaseAllNow() {
    kernel::runOffGui([channel = actions_->channel()] { releaseAllListed(channel); });
}

void Channel1Controller::stopBackground() {
    // Stopping handles events, and one of them may ask for this again (the window's deferred delete).
    if (stopping_) return;
    stopping_ = true;
    if (poller_) poller_->stop();
    if (locationFiller_) locationFiller_->stop();
    stopping_ = false;
}

}  // namespace receive
