#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

#include <functional>

#include "projects/add_project_window.h"
#include "account/agreement_window.h"
#include "app/api_doc_window.h"
#include "account/change_password_window.h"
#include "receive/extraction_settings_window.h"
#include "finance/invite_link_window.h"
#include "account/login_window.h"
#include "account/personal_info_window.h"
#include "finance/recharge_window.h"
#include "account/register_window.h"
#include "account/security_settings_window.h"
#include "renting/spending_guard_window.h"
#include "app/updater_window.h"
#include "finance/withdraw_window.h"

// Every window of the client besides the main window, as rows of a data-driven test: a window added to the
// client gets its row here, and every test that walks the windows (screen fit, accessibility) sees it.
namespace testsupport {

using WindowFactory = std::function<QWidget*()>;

// Adds the column "make" and one row per window. Needs Q_DECLARE_METATYPE(testsupport::WindowFactory).
inline void addEveryDialogRow() {
    QTest::addColumn<WindowFactory>("make");
    QTest::newRow("login") << WindowFactory([] { return new account::LoginWindow; });
    QTest::newRow("agreement") << WindowFactory([] { return new account::AgreementWindow; });
    QTest::newRow("updater") << WindowFactory([] { return new app::UpdaterWindow(QStringLiteral("http://h/1")); });
    QTest::newRow("extraction settings") << WindowFactory([] { return new receive::ExtractionSettingsWindow; });
    QTest::newRow("register") << WindowFactory([] { return new account::RegisterWindow; });
    QTest::newRow("change password") << WindowFactory([] { return new account::ChangePasswordWindow; });
    QTest::newRow("personal info") << WindowFactory([] { return new account::PersonalInfoWindow; });
    QTest::newRow("security settings") << WindowFactory([] { return new account::SecuritySettingsWindow; });
    QTest::newRow("spending guards") << WindowFactory([] { return new renting::SpendingGuardWindow; });
    QTest::newRow("add project") << WindowFactory([] { return new projects::AddProjectWindow; });
    QTest::newRow("recharge") << WindowFactory([] { return new finance::RechargeWindow; });
    QTest::newRow("withdraw") << WindowFactory([] { return new finance::WithdrawWindow; });
    QTest::newRow("invite link") << WindowFactory([] { return new finance::InviteLinkWindow; });
    QTest::newRow("api doc") << WindowFactory([] { return new app::ApiDocWindow(1, QStringLiteral("h")); });
}

}  // namespace testsupport

Q_DECLARE_METATYPE(testsupport::WindowFactory)
