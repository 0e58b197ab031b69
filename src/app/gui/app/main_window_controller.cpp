#include "app/main_window_controller.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "account/account_maintenance.h"
#include "account/remembered_login.h"
#include "app/client.h"
#include "app/process.h"
#include "app/session.h"
#include "app/feature_views.h"
#include "app/version_watch.h"
#include "docking/docking_controller.h"
#include "finance/balance_refresher.h"
#include "finance/money_windows.h"
#include "finance/paged_record_list.h"
#include "finance/records_controller.h"
#include "journal/rental_journal.h"
#include "kernel/client_settings.h"
#include "kernel/clock.h"
#include "net/answer_watch.h"
#include "journal/statistics_controller.h"
#include "projects/catalogue_controller.h"
#include "receive/channel_search_controller.h"
#include "projects/project_application.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/code_alerts.h"
#include "receive/list_actions.h"
#include "net/text_routines.h"
#include "receive/loop_mode.h"
#include "renting/closing_tally.h"
#include "renting/session.h"
#include "renting/spending_guards.h"
#include "scripting/receive_backend.h"
#include "scripting/scripting_switch.h"
#include "send/send_controller.h"
#include "send/send_list.h"
#include "app/api_doc_window.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "notices/desktop_notices.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "account/login_window.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "projects/project_list_page.h"
#include "ui/report_list.h"
#include "send/send_panel.h"

namespace app {
namespace {
QPointer<MainWindowController> current;

kernel::Work<QStringList> noRecentSms() {
    co_return QStringList();
}
}  // namespace

MainWindowController::MainWindowController(app::MainWindow* window)
    : QObject(window),
      settings(new kernel::ClientSettings(session().storeDir, this)),
      catalogue(new projects::CatalogueController(window->projectList, channel1Favourites(window), platformAccess(),
                                                window)),
      channelSearch(
          new receive::ChannelSearchController(window->channel2, window->channel3, &platformAccess, window)),
      channel1(new receive::Channel1Controller(window->channel1, channel1Settings(window), platformAccess(),
                                             session().storeDir, settings, window)),
      channel2(new receive::Channel23Controller(receive::Channel23::Two, window->channel2, platformAccess(),
                                                session().storeDir, channel1->codeAlerts(), window)),
      channel3(new receive::Channel23Controller(receive::Channel23::Three, window->channel3, platformAccess(),
                                                session().storeDir, channel1->codeAlerts(), window)),
      send(new sending::SendController(window->sendPanel, platformAccess())),
      balance(new finance::BalanceRefresher(platformAccess(), &accountDisplay(), window)),
      docking(new docking::DockingController(dockingView(window), platformAccess(), window)),
      records(new finance::RecordsController(recordsView(window), platformAccess(), window)),
      versionWatch(new VersionWatch(window, session().webHost, session().versionMarker,
                                    [this] { endForNewVersion(); })),
      rentalJournal(std::make_shared<journal::RentalJournal>(session().storeDir)),
      statistics(new journal::StatisticsController(window->statistics, rentalJournal.get(),
                                                   session().userName, this)),
      rentingSession(new renting::Session(rentalJournal, settings, session().userName,
                                          {window->spendingStatus, window->channel1->smsLog}, this)),
      window_(window) {
    // The renting panels in their closing order: channel 1, the send list, channels 2 and 3.
    rentingSession->add(channel1);
    rentingSession->add(send);
    rentingSession->add(channel2);
    rentingSession->add(channel3);
    // Channel 1 records no project name: the statistics take it from the catalogue.
    statistics->setProjectNames([list = QPointer<ui::ReportView>(window->projectList->projects)](
                                    const QString& id) {
        if (!list) return QString();
        const ui::ReportModel* catalogue = list->reportModel();
        return catalogue->cell(catalogue->columnTexts(0).indexOf(id), 1);
    });
    connect(window->menus.settings.spendingGuard, &QAction::triggered, rentingSession->guards(),
            [guards = rentingSession->guards(), window] { guards->openSettings(window); });
    // Scripts on the desktop rent through the receive channels, once the user has switched it on.
    new scripting::ScriptingSwitch(
        scripting::clientService(),
        new scripting::ReceiveBackend({channel1, channel2, channel3}, [] { return accountDisplay().figures().balance; }, this),
        window_->menus.settings.automation, window_->automationStatus, settings, session().userName, this);
    // The status bar's balance follows every rent at once, not at the refresher's next turn.
    connect(rentingSession->recorder(), &renting::RentalRecorder::rented, balance,
            &finance::BalanceRefresher::refreshNow);
    // The extraction settings try the rules on the latest SMS the journal holds.
    channel1->recentSms = [journal = std::weak_ptr<journal::RentalJournal>(rentalJournal),
                           user = session().userName]() -> kernel::Work<QStringList> {
        constexpr int kRecentSms = 20;
        if (const auto j = journal.lock()) return j->recentSms(user, kRecentSms);
        return noRecentSms();
    };
    window_->closeHandler = [this] { return closeRequest(); };
    connect(window_, &app::MainWindow::firstActivated, this, &MainWindowController::firstActivation);
    connect(window_->pages, &QTabWidget::currentChanged, this, &MainWindowController::onPageSelected);
    connect(&accountDisplay(), &kernel::AccountDisplay::balancesChanged, this,
            &MainWindowController::showBalances);
    connect(window_->channels, &QTabWidget::currentChanged, this,
            &MainWindowController::onChannelPageSelected);
    // An accepted withdrawal shows up in the withdrawal records at once.
    connect(this, &MainWindowController::withdrawalAccepted, records,
            &finance::RecordsController::loadWithdrawals);
    connectMenus();
    connectLinks();
    // Every list of the window keeps the user's column widths and choices beside the other settings.
    for (ui::ReportView* list : window_->findChildren<ui::ReportView*>())
        list->rememberLayoutIn(settings);
    reportJournalOpening();
    net::setAnswerListener(this, [self = QPointer<MainWindowController>(this)](bool answered) {
        kernel::postTo(self, [answered](MainWindowController& c) { c.notePlatformAnswer(answered); });
    });
    versionWatch->start();
}

void MainWindowController::notePlatformAnswer(bool answered) {
    const QString text = silence_.note(answered, kernel::clock().now());
    window_->platformStatus->setText(text);
    window_->platformStatus->setVisible(!text.isEmpty());
}

MainWindowController::~MainWindowController() {
    net::clearAnswerListener(this);
}

void MainWindowController::reportJournalOpening() {
    // A write that fails is told once; not once closing has begun, when nobody may be there to answer.
    rentalJournal->onWriteFailure([self = QPointer<MainWindowController>(this)](const QString& text) {
        kernel::postTo(self, [text](MainWindowController& c) {
            if (!c.ending_) ui::showMessage(text, ui::MsgIcon::Warning);
        });
    });
    tasks_.start(kernel::answerTo(rentalJournal->opened(), QPointer<MainWindowController>(this),
                                  [](MainWindowController&, const journal::OpenReport& report) {
                                      if (!report.message.isEmpty()) ui::showMessage(report.message);
                                  }));
}

void MainWindowController::firstActivation() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* login = qobject_cast<account::LoginWindow*>(w)) {
            login->hide();
            login->deleteLater();
        }
    }
    window_->projectList->status->clear();
    catalogue->startWholeCatalogueLoad();

    const Session& s = session();
    window_->setStatusCell(0, QStringLiteral("用户:") + s.userName);
    showBalances();
    window_->setStatusCell(3, QStringLiteral("版本:" LANQUE_DISPLAY_VERSION));
    window_->setStatusCell(4, QStringLiteral("客服土豆ID：") + s.serviceContactId);

    for (const QString& name : {QStringLiteral("组合框_地区"), QStringLiteral("组合框_地区1")}) {
        auto* combo = window_->findChild<QComboBox*>(name);
        combo->addItem(QStringLiteral("默认"));
        combo->addItems(app::regionListA());
        combo->setCurrentIndex(0);
    }
    for (const QString& name : {QStringLiteral("组合框_地区_qudao"), QStringLiteral("组合框_地区_qudao1")}) {
        auto* combo = window_->findChild<QComboBox*>(name);
        combo->addItem(QStringLiteral("不限制"));
        combo->addItems(app::regionListB());
        combo->setCurrentIndex(0);
    }
    receive::setReceiveLoopMode(QStringLiteral("1"));
    window_->announcement->setPlainText(net::shownText(accountDisplay().announcementText()));
    // The keyboard starts where the work starts: the channel-1 project box, not the tab strip.
    window_->pages->setCurrentWidget(window_->pageTab.receive);
    window_->channels->setCurrentWidget(window_->channelTab.channel1);
    window_->channel1->favourites->setFocus(Qt::OtherFocusReason);

    // Background workers, in their order.
    channel1->startPoller();
    channel2->startPoller();
    channel3->startPoller();
    send->startPoller();
    balance->start();
    channel1->startLocationFiller();
    catalogue->startReceiveFavouritesReload();
    send->reloadFavourites();
    rentingSession->recover();
}

bool MainWindowController::closeRequest() {
    if (ui::showMessage(QStringLiteral("退出"), ui::MsgIcon::None, ui::MsgButtons::OkCancel) !=
        ui::MsgAnswer::Ok)
        return false;
    endSession();
    // The window is hidden, not closed: closing the last window would end the event loop while the
    // numbers are still being given back.
    return false;
}

void MainWindowController::stopWorkers() {
    balance->stop();
    rentingSession->stopBackground();
}

void MainWindowController::stopBackground() {
    versionWatch->stop();
    stopWorkers();
}

void MainWindowController::showBalances() {
    const kernel::AccountFigures& f = accountDisplay().figures();
    window_->setStatusCell(1, QStringLiteral("余额:") + f.balance);
    window_->setStatusCell(2, QStringLiteral("开发者/邀请余额:") + f.inviteBalance);
    rentingSession->guards()->balanceSeen(f.balance);
}

void MainWindowController::onPageSelected(int index) {
    QWidget* page = window_->pages->widget(index);
    const app::PageStripTabs& tab = window_->pageTab;
    if (page == tab.receive)
        catalogue->refreshReceiveFavourites();
    else if (page == tab.send)
        send->reloadFavourites();
    else if (page == tab.publicDockings)
        docking->loadPublic();
    else if (page == tab.myDockings)
        docking->loadMine();
    else if (page == tab.statistics)
        statistics->refresh();
    else if (page == tab.announcement)
        window_->announcement->setPlainText(net::shownText(accountDisplay().announcementText()));
    else
        loadRecordPage(page);
}

void MainWindowController::onChannelPageSelected(int index) {
    // A record page of the channel strip shows the list of its page on the page strip.
    if (QWidget* page = window_->pageSharedWith(window_->channels->widget(index))) loadRecordPage(page);
}

void MainWindowController::loadRecordPage(QWidget* page) {
    const app::PageStripTabs& tab = window_->pageTab;
    if (page == tab.smsRecords)
        records->sms->run(finance::PageAction::Load);
    else if (page == tab.withdrawals)
        records->loadWithdrawals();
    else if (page == tab.recharges)
        records->loadRecharges();
    else if (page == tab.referrals)
        records->referral->run(finance::PageAction::Load);
}

void openMainWindow() {
    auto* window = new app::MainWindow(session().productName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    current = new MainWindowController(window);
    window->show();
    window->activateWindow();
}

void endClient() {
    if (MainWindowController* main = mainWindowController())
        main->endSession();
    else
        QCoreApplication::quit();
}

MainWindowController* mainWindowController() {
    return current;
}

}  // namespace app
