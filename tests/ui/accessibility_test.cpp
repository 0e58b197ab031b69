#include <QAbstractButton>
#include <QAccessible>
#include <QtTest>

#include <functional>
#include <memory>

#include "ui/add_project_window.h"
#include "ui/agreement_window.h"
#include "ui/api_doc_window.h"
#include "ui/change_password_window.h"
#include "ui/extraction_settings_window.h"
#include "ui/invite_link_window.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/personal_info_window.h"
#include "ui/recharge_window.h"
#include "ui/register_window.h"
#include "ui/security_settings_window.h"
#include "ui/updater_window.h"
#include "ui/withdraw_window.h"

// Every top-level window as assistive technology sees it: a window or dialog named by its title, and a
// name on every control a keyboard user can reach.
namespace {

using Factory = std::function<QWidget*()>;

// The roles that must carry a name. The list is static, so it is built once and the reference
// handed out stays valid through the recursive walk.
const QList<QAccessible::Role>& namedRoles() {
    static const QList<QAccessible::Role> roles{
        QAccessible::EditableText, QAccessible::ComboBox, QAccessible::PushButton, QAccessible::CheckBox,
        QAccessible::RadioButton,  QAccessible::List,     QAccessible::SpinBox,
    };
    return roles;
}

// Gives a fault line such as: QLineEdit "name" (role 42). An accessible item need not have a
// QObject behind it; the class is then shown as "?" and the name is left empty.
QString describe(QAccessibleInterface* iface) {
    const QObject* object = iface->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             object ? object->objectName() : QString())
        .arg(int(iface->role()));
}

// Walks the accessible tree below iface; collects the focusable controls without a name.
void collectUnnamed(QAccessibleInterface* iface, QStringList& unnamed) {
    for (int i = 0; i < iface->childCount(); ++i) {
        // The tree may hand out null for a child, so each one is checked before it is used.
        QAccessibleInterface* child = iface->child(i);
        if (!child) continue;
        // The cast gives null both for an item without an object and for an object that is not a
        // widget. Such an item is not reported itself, but the walk still goes on below it.
        const auto* widget = qobject_cast<const QWidget*>(child->object());
        const bool focusable = widget && widget->focusPolicy() != Qt::NoFocus;
        // A name made of blanks counts as missing, because it is trimmed before the check.
        if (focusable && namedRoles().contains(child->role()) &&
            child->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(child);
        // A combo box is checked itself but not entered: the list inside it has a role that needs
        // a name, and would be reported although the combo box is what the user reaches.
        if (child->role() != QAccessible::ComboBox) collectUnnamed(child, unnamed);  // its popup list
    }
}

}  // namespace

// Test-data columns hold values by their metatype, so the function type is declared before
// addColumn and QFETCH use it. The macro specialises a global template and therefore stands
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Factory)

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowsAreNamedWindowsWithNamedControls_data() {
        QTest::addColumn<Factory>("make");
        QTest::newRow("login") << Factory([] { return new ui::LoginWindow; });
        QTest::newRow("main") << Factory([] { return new ui::MainWindow(QStringLiteral("岚鹊")); });
        QTest::newRow("agreement") << Factory([] { return new ui::AgreementWindow; });
        QTest::newRow("updater") << Factory(
            [] { return new ui::UpdaterWindow(QStringLiteral("http://h/1")); });
        QTest::newRow("extraction settings") << Factory([] { return new ui::ExtractionSettingsWindow; });
        QTest::newRow("register") << Factory([] { return new ui::RegisterWindow; });
        QTest::newRow("change password") << Factory([] { return new ui::ChangePasswordWindow; });
        QTest::newRow("personal info") << Factory([] { return new ui::PersonalInfoWindow; });
        QTest::newRow("security settings") << Factory([] { return new ui::SecuritySettingsWindow; });
        QTest::newRow("add project") << Factory([] { return new ui::AddProjectWindow; });
        QTest::newRow("recharge") << Factory([] { return new ui::RechargeWindow; });
        QTest::newRow("withdraw") << Factory([] { return new ui::WithdrawWindow; });
        QTest::newRow("invite link") << Factory([] { return new ui::InviteLinkWindow; });
        QTest::newRow("api doc") << Factory([] { return new ui::ApiDocWindow(1, QStringLiteral("h")); });
    }
    void windowsAreNamedWindowsWithNamedControls() {
        QFETCH(Factory, make);
        const std::unique_ptr<QWidget> window(make());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window.get());
        QVERIFY(iface);
        QVERIFY2(iface->role() == QAccessible::Window || iface->role() == QAccessible::Dialog,
                 qPrintable(describe(iface)));
        QVERIFY(!window->windowTitle().isEmpty());
        QCOMPARE(iface->text(QAccessible::Name), window->windowTitle());

        QStringList unnamed;
        collectUnnamed(iface, unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n  "))));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
