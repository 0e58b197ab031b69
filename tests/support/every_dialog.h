#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

#include <functional>

#include "ui/add_project_window.h"
#include "ui/agreement_window.h"
#include "ui/api_doc_window.h"
#include "ui/change_password_window.h"
#include "ui/extraction_settings_window.h"
#include "ui/invite_link_window.h"
#include "ui/login_window.h"
#include "ui/personal_info_window.h"
#include "ui/recharge_window.h"
#include "ui/register_window.h"
#include "ui/security_settings_window.h"
#include "ui/spending_guard_window.h"
#include "ui/updater_window.h"
#include "ui/withdraw_window.h"

// Every window of the client besides the main window, as rows of a data-driven test: a window added to the
// client gets its row here, and every test that walks the windows (screen fit, accessibility) sees it.
namespace testsupport {

using WindowFactory = std::function<QWidget*()>;

// Adds the column "make" and one row per window. Needs Q_DECLARE_METATYPE(testsupport::WindowFactory).
inline void addEveryDialogRow() {
    QTest::addColumn<WindowFactory>("make");
    QTest::newRow("login") << WindowFactory([] { return new ui::LoginWindow; });
    QTest::newRow("agreement") << WindowFactory([] { return new ui::AgreementWindow; });
    QTest::newRow("updater") << WindowFactory([] { return new ui::UpdaterWindow(QStringLiteral("http://h/1")); });
    QTest::newRow("extraction settings") << WindowFactory([] { return new ui::ExtractionSettingsWindow; });
    QTest::newRow("register") << WindowFactory([] { return new ui::RegisterWindow; });
    QTest::newRow("change password") << WindowFactory([] { return new ui::ChangePasswordWindow; });
    QTest::newRow("personal info") << WindowFactory([] { return new ui::PersonalInfoWindow; });
    QTest::newRow("security settings") << WindowFactory([] { return new ui::SecuritySettingsWindow; });
    QTest::newRow("spending guards") << WindowFactory([] { return new ui::SpendingGuardWindow; });
    QTest::newRow("add project") << WindowFactory([] { return new ui::AddProjectWindow; });
    QTest::newRow("recharge") << WindowFactory([] { return new ui::RechargeWindow; });
    QTest::newRow("withdraw") << WindowFactory([] { return new ui::WithdrawWindow; });
    QTest::newRow("invite link") << WindowFactory([] { return new ui::InviteLinkWindow; });
    QTest::newRow("api doc") << WindowFactory([] { return new ui::ApiDocWindow(1, QStringLiteral("h")); });
}

}  // namespace testsupport

Q_DECLARE_METATYPE(testsupport::WindowFactory)
