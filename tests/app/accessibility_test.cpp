#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextDocument>
#include <QAccessible>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

#include "every_dialog.h"
#include "ui/accessible_names.h"
#include "receive/extraction_settings_window.h"
#include "ui/link_label.h"
#include "account/login_window.h"
#include "app/main_window.h"
#include "finance/record_pages.h"
#include "ui/window_accessibility.h"

// Every top-level window as assistive technology sees it: a window or dialog named by its title, and a
// name on every control a keyboard user can reach.
namespace {


const QList<QAccessible::Role>& namedRoles() {
    static const QList<QAccessible::Role> roles{
        QAccessible::EditableText, QAccessible::ComboBox, QAccessible::PushButton, QAccessible::CheckBox,
        QAccessible::RadioButton,  QAccessible::List,     QAccessible::SpinBox,    QAccessible::Tree,
        QAccessible::Table,        QAccessible::Link,
    };
    return roles;
}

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
        QAccessibleInterface* child = iface->child(i);
        if (!child) continue;
        const auto* widget = qobject_cast<const QWidget*>(child->object());
        const bool focusable = widget && widget->focusPolicy() != Qt::NoFocus;
        const QString name = child->text(QAccessible::Name);
        if (focusable && namedRoles().contains(child->role()) && name.trimmed().isEmpty())
            unnamed << describe(child);
        // A list's column headers are read as the list is walked, the untitled data columns included.
        if (child->role() == QAccessible::ColumnHeader && name.trimmed().isEmpty())
            unnamed << describe(iface) + QStringLiteral(": a column header");
        // A name begins and ends with what it says, not with the padding of a caption.
        if (name != name.trimmed()) unnamed << describe(child) + QStringLiteral(" named \"") + name + "\"";
        // A check box is named by its own caption, nothing a neighbour says.
        if (const auto* box = qobject_cast<const QAbstractButton*>(child->object());
            box && child->role() == QAccessible::CheckBox && box->accessibleName().isEmpty() &&
            name != QString(box->text()).remove(QLatin1Char('&')).trimmed())
            unnamed << describe(child) + QStringLiteral(" named \"") + name + "\"";
        if (child->role() != QAccessible::ComboBox) collectUnnamed(child, unnamed);  // its popup list
    }
}

// What a label shows, as assistive technology reads text: rich text as plain, "&" mnemonics removed.
QString shownText(const QLabel* label) {
    QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    return text.remove(QLatin1Char('&')).trimmed();
}

// Walks the accessible tree below iface; collects the labels showing a value that none of the label's
// name, value or description reads out (an accessible name set over a value hides it).
void collectHiddenValues(QAccessibleInterface* iface, QStringList& hidden) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) continue;
        if (const auto* label = qobject_cast<const QLabel*>(child->object())) {
            const QString text = shownText(label);
            const bool readable = text.isEmpty() || child->text(QAccessible::Name).contains(text) ||
                                  child->text(QAccessible::Value).contains(text) ||
                                  child->text(QAccessible::Description).contains(text);
            if (!readable) hidden << describe(child) + QStringLiteral(" shows \"") + text + QStringLiteral("\"");
        }
        collectHiddenValues(child, hidden);
    }
}

// Every tab of every tab strip below `root`, each made current in turn; `visit` runs on each.
void forEveryTab(QWidget* root, const std::function<void(const QString& where)>& visit) {
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            QCoreApplication::processEvents();
            visit(tabs->objectName() + QLatin1Char('/') + tabs->tabText(t).trimmed());
        }
    }
}

}  // namespace


class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::trimPaddedNames(); }  // as the client starts

    void windowsAreNamedWindowsWithNamedControls_data() {
        testsupport::addEveryDialogRow();
        QTest::newRow("main") << testsupport::WindowFactory(
            [] { return new app::MainWindow(QStringLiteral("岚鹊")); });
    }
    void windowsAreNamedWindowsWithNamedControls() {
        QFETCH(testsupport::WindowFactory, make);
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
        QStringList hidden;
        collectUnnamed(iface, unnamed);
        collectHiddenValues(iface, hidden);
        forEveryTab(window.get(), [&](const QString& where) {
            QStringList here;
            collectUnnamed(iface, here);
            collectHiddenValues(iface, here);
            for (const QString& fault : here) unnamed << where + QStringLiteral(": ") + fault;
        });
        unnamed.removeDuplicates();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n  "))));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("\n  "))));

        // Every link reads as a link and can be pressed (the login window's, the card shops', the pages').
        for (ui::LinkLabel* link : window->findChildren<ui::LinkLabel*>()) {
            QAccessibleInterface* l = QAccessible::queryAccessibleInterface(link);
            QVERIFY(l);
            QVERIFY2(l->role() == QAccessible::Link, qPrintable(link->objectName()));
            QVERIFY2(l->state().linked, qPrintable(link->objectName()));
            QVERIFY2(l->actionInterface() &&
                         l->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(link->objectName()));
        }

        // Every menu of the window reads as a menu named by its title, with its items named.
        for (QMenu* menu : window->findChildren<QMenu*>()) {
            if (qobject_cast<QAbstractButton*>(menu->parent())) continue;  // the menu bar's overflow
            QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menu);
            QVERIFY(m);
            QVERIFY2(m->role() == QAccessible::PopupMenu, qPrintable(menu->title()));
            // Read without its keyboard letter: "[系统设置](&A)" is "[系统设置]".
            QCOMPARE(m->text(QAccessible::Name),
                     QString(menu->title()).remove(QRegularExpression(QStringLiteral("\\(&[A-Z]\\)$"))).remove(QLatin1Char('&')));
            QVERIFY2(m->childCount() > 0, qPrintable(menu->title()));
            QCOMPARE(m->childCount(), menu->actions().size());
            for (int i = 0; i < m->childCount(); ++i) {
                QAccessibleInterface* item = m->child(i);
                QVERIFY(item);
                QCOMPARE(item->role(), QAccessible::MenuItem);
                QVERIFY2(!item->text(QAccessible::Name).isEmpty(), qPrintable(menu->title()));
            }
        }
    }

    // The record pages' figures read as their values, described by their captions.
    void valueLabelsReadAsTheirValues() {
        app::MainWindow window(QStringLiteral("岚鹊"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.smsRecords->count->setText(QStringLiteral("31"));
        window.smsRecords->total->setText(QStringLiteral("12.50"));
        window.smsRecords->pageLabel->setText(QStringLiteral("1/2"));
        const QList<std::pair<QLabel*, QString>> values{{window.smsRecords->count, QStringLiteral("数量：")},
                                                        {window.smsRecords->total, QStringLiteral("总消费：")},
                                                        {window.smsRecords->pageLabel, QStringLiteral("页数")}};
        for (const auto& [label, caption] : values) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name), label->text());
            QCOMPARE(iface->text(QAccessible::Description), caption);
        }
    }

    // A window of Qt's own built on QWidget (a menu) keeps Qt's interface; the client's own plain
    // windows are windows.
    void menusAreNotTakenForWindows() {
        ui::exposePlainWindowsAsWindows();
        QMenu menu(QStringLiteral("菜单"));
        menu.addAction(QStringLiteral("甲"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&menu);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::PopupMenu);
        QCOMPARE(iface->childCount(), 1);
        account::LoginWindow login;
        QCOMPARE(QAccessible::queryAccessibleInterface(&login)->role(), QAccessible::Window);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
