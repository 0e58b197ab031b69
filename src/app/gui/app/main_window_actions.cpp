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


// The main window's menus and links: what each item opens.
namespace app {
namespace {

// Not modal: several documentation windows may stay open beside the main window.
void openApiDoc(QWidget* parent, int channel) {
    auto* window = new app::ApiDocWindow(channel, session().webHost, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

account::Profile sessionProfile() {
    const kernel::AccountFigures& f = accountDisplay().figures();
    return {f.securityQuestion, f.contactQq, f.realName, f.alipayAccount};
}

// The account windows report what the platform accepted; the account figures keep it.
void keepProfileChange(account::ProfileField field, const QString& value) {
    kernel::AccountFigures f = accountDisplay().figures();
    switch (field) {
        case account::ProfileField::SecurityQuestion:
            f.securityQuestion = value;
            break;
        case account::ProfileField::ContactQq:
            f.contactQq = value;
            break;
        case account::ProfileField::RealName:
            f.realName = value;
            break;
        case account::ProfileField::AlipayAccount:
            f.alipayAccount = value;
            break;
    }
    accountDisplay().setFigures(f);
}

void openHelpPage() {
    ui::openWebLink(platformAccess().webUrl(QStringLiteral("/1/yhsm")));
}

}  // namespace

void MainWindowController::connectMenus() {
    app::MainWindow* w = window_;
    const app::MainMenus& m = w->menus;
    auto on = [this](QAction* item, auto slot) { connect(item, &QAction::triggered, this, slot); };
    on(m.settings.changePassword, [this, w] {
        QString changed;
        account::openChangePassword(w, platformAccess(), sessionProfile(),
                                    [&changed](const QString& password) { changed = password; });
        if (!changed.isEmpty()) returnToLogin(changed);
    });
    on(m.settings.personalInfo,
       [w] { account::openPersonalInfo(w, platformAccess(), sessionProfile(), keepProfileChange); });
    on(m.settings.securityInfo,
       [w] { account::openSecuritySettings(w, platformAccess(), sessionProfile(), keepProfileChange); });
    on(m.recharge.recharge, [w] { finance::openRecharge(w, platformAccess(), w->pageShower(w->pageTab.recharges)); });
    on(m.withdrawal.withdraw,
       [this, w] {
           finance::openWithdraw(w, platformAccess(), [this] { Q_EMIT withdrawalAccepted(); },
                                 w->pageShower(w->pageTab.withdrawals));
       });
    on(m.invite.inviteLink, [w] { finance::openInviteLink(w, platformAccess()); });
    on(m.web.webSite, [] { ui::openWebLink(platformAccess().webUrl(QStringLiteral("/index.html"))); });
    on(m.api.apiDoc, [w] { openApiDoc(w, 1); });
    // A click on the "[网页版]" menu itself opens the customer-service chat.
    connect(w, &app::MainWindow::menuTitleClicked, this, [web = m.web.menu](QMenu* menu) {
        if (menu == web) ui::openChatLink(session().serviceContactId);
    });
}

void MainWindowController::connectLinks() {
    app::MainWindow* w = window_;
    auto on = [this](ui::LinkLabel* link, auto slot) { connect(link, &ui::LinkLabel::clicked, this, slot); };
    on(w->receiveLinks.help, openHelpPage);
    on(w->sendLinks.help, openHelpPage);
    on(w->receiveLinks.channel1Api, [w] { openApiDoc(w, 1); });
    on(w->receiveLinks.channel2Api, [w] { openApiDoc(w, 2); });
    on(w->receiveLinks.projectApplication, [w] { projects::openAddProject(w, platformAccess()); });
    connect(w->projectList->applyButton, &QPushButton::clicked, this,
            [w] { projects::openAddProject(w, platformAccess()); });
    auto recharge = [w] { finance::openRecharge(w, platformAccess(), w->pageShower(w->pageTab.recharges)); };
    on(w->receiveLinks.recharge, recharge);
    on(w->sendLinks.recharge, recharge);
}

}  // namespace app
