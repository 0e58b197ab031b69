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


// The ends of a login: closing (with or without the question), the exit a new version forces and the
// return to the login window after a password change.
namespace app {

void MainWindowController::endSession() {
    if (ending_) return;
    ending_ = true;
    // Closing goes on after the window is gone; the process ends when the lists are given back.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    window_->hide();
    // The pollers stop first, so none of them touches a row while its number is being given back.
    stopBackground();
    giveEverythingBackAndEnd();
}

void MainWindowController::returnToLogin(const QString& newPassword) {
    if (ending_) return;
    ending_ = true;
    Session& s = session();
    s.password = newPassword;
    const account::RememberedLogin remembered = account::readRememberedLogin(s.storeDir);
    if (remembered.fill && remembered.userName == s.userName)
        account::rememberLogin(s.storeDir, s.userName, newPassword);
    window_->hide();
    stopBackground();
    // Every list still carries the old password, which the platform now refuses: a give-back made with
    // it would be answered with a refusal and the number would stay rented. The rentals stay open in the
    // journal instead, and the next login brings the young ones back into their lists and gives the
    // others back, with the new password. Renting runs end first, after their request in flight, so the
    // number such a request brings is listed, and so journaled, before the window goes.
    rentingSession->stopRenting([this, newPassword] {
        whenJournalWritten([this, newPassword] {
            Session& s = session();
            account::LoginWindow* login = openLoginWindow();
            login->userNameEdit->setText(s.userName);
            login->passwordEdit->setText(newPassword);
            login->passwordEdit->setFocus();
            window_->deleteLater();
        });
    });
}

void MainWindowController::endForNewVersion() {
    if (ending_) return;
    ending_ = true;
    QGuiApplication::setQuitOnLastWindowClosed(false);
    window_->hide();
    stopWorkers();
    giveEverythingBackAndEnd();
}

void MainWindowController::giveEverythingBackAndEnd() {
    // Renting runs end after their request in flight (its number is then listed), and only when every
    // panel's run has ended do the lists go back, in their order, with one tally.
    rentingSession->close([this](const renting::ClosingTally& tally) {
        whenJournalWritten([this, notGivenBack = tally.unanswered + tally.leftOpen] {
            if (notGivenBack > 0)
                tellNumbersLeftRented(notGivenBack);
            else
                terminateSelf();
        });
    });
}

void MainWindowController::whenJournalWritten(std::function<void()> then) {
    tasks_.start(kernel::answerTo(rentalJournal->written(), QPointer<MainWindowController>(this),
                                  [then](MainWindowController&, bool) { then(); }));
}

void MainWindowController::tellNumbersLeftRented(int count) {
    const QString text = QString::number(count) +
                         QStringLiteral("个号码未能释放（服务器未应答），下次登录时将再次释放。");
    Q_EMIT numbersLeftRented(text);
    // Nobody is asked anything: the notice goes to the desktop, then the client ends. A notice on
    // the desktop gets a moment to be seen.
    notices::notifyDesktop({QStringLiteral("号码未能释放"), text, {}, {}, window_->channel1->smsLog},
                      [self = QPointer<MainWindowController>(this)](notices::NoticeWay way) {
                          const bool onDesktop = way == notices::NoticeWay::NotificationService ||
                                                 way == notices::NoticeWay::Tray;
                          if (onDesktop && self)
                              QTimer::singleShot(kNoticeMs, self, [] { terminateSelf(); });
                          else
                              terminateSelf();
                      });
}

}  // namespace app
