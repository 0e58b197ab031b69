#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QtTest>

#include "app/main_window_controller.h"
#include "client_session.h"
#include "demo_rows.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/list_actions.h"
#include "receive/rental_list.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "app/main_window.h"
#include "ui/report_list.h"
#include "wait_for_work.h"

// The lists' pop-up menus as a keyboard user and a screen reader meet them: a menu opened by the keyboard
// acts on the row the keyboard made current, and every pop-up menu of the main window is on the
// accessibility tree while it is open, named, with its items.
namespace {
// The chain from the menu up to the application: every step lists the one below among its children.
QString unreachableStep(QAccessibleInterface* iface) {
    for (int depth = 0; iface && depth < 32; ++depth) {
        QAccessibleInterface* parent = iface->parent();
        if (!parent) return QStringLiteral("no parent at depth %1").arg(depth);
        if (parent->indexOfChild(iface) < 0)
            return QStringLiteral("\"%1\" (role %2) does not list \"%3\"")
                .arg(parent->text(QAccessible::Name))
                .arg(int(parent->role()))
                .arg(iface->text(QAccessible::Name));
        if (parent->role() == QAccessible::Application) return {};
        iface = parent;
    }
    return QStringLiteral("no way up");
}
}  // namespace

class RowMenusTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    app::MainWindowController* c = nullptr;

    receive::ListActions* actionsOf(int channel) {
        return channel == 1 ? c->channel1->listActions()
                            : (channel == 2 ? c->channel2 : c->channel3)->listActions();
    }
    receive::RentalList* rentalsOf(int channel) {
        return channel == 1 ? c->channel1->rentals() : (channel == 2 ? c->channel2 : c->channel3)->rentals();
    }
    ui::ReportView* listOf(int channel) {
        app::MainWindow* w = client.window;
        return channel == 1 ? w->channel1->numbers : channel == 2 ? w->channel2->numbers : w->channel3->numbers;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(client.start(true, -1));
        c = client.open();
        c->stopBackground();
        QVERIFY(testsupport::waitForWork());
        // Channel 1 opens its menu only with a favourite above 1000 chosen.
        QTRY_VERIFY_WITH_TIMEOUT(client.window->channel1->favourites->currentText().startsWith(QStringLiteral("[1")),
                                 10000);
    }
    void cleanup() {
        if (QWidget* open = QApplication::activePopupWidget()) open->close();
        client.stop();
    }

    void theKeyboardsMenuActsOnTheCurrentRow_data() {
        QTest::addColumn<int>("channel");
        QTest::newRow("channel 1") << 1;
        QTest::newRow("channel 2") << 2;
        QTest::newRow("channel 3") << 3;
    }
    void theKeyboardsMenuActsOnTheCurrentRow() {
        QFETCH(int, channel);
        const char* project = channel == 3 ? "12345-AbC9" : "1001";
        for (const char* number : {"16500000001", "16500000002"}) {
            receive::Rental r = testsupport::watchedRental(channel, project, number);
            r.state = receive::RentalState::Arrived;
            r.code = QString::fromLatin1(number).right(4);
            rentalsOf(channel)->add(r);
        }
        ui::ReportView* list = listOf(channel);
        // As a Tab and an arrow key leave it: the second row current, nothing selected.
        list->clearSelection();
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
        QGuiApplication::clipboard()->setText(QStringLiteral("之前"));
        QTest::keyClick(list, Qt::Key_Menu);
        QMenu* menu = actionsOf(channel)->menu();
        QTRY_VERIFY(menu->isVisible());
        QAction* copyCode = menu->findChild<QAction*>(QStringLiteral("复制选中验证码(B)"));
        QVERIFY(copyCode);
        menu->hide();
        copyCode->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0002"));
    }

    // Every pop-up menu of the main window: the lists' row menus and the menus of the record and docking
    // lists.
    void everyPopUpMenuIsOnTheAccessibilityTree_data() {
        QTest::addColumn<QString>("title");
        for (const char* title : {"取号功能", "取号功能qudao", "取号功能qudao专属", "暂停对接", "恢复对接", "专属刷新",
                                  "公开加入专属", "资金明细复制", "复制订单", "提现刷新", "推荐明细导出", "[开发者API]",
                                  "[使用统计]"})
            QTest::newRow(title) << QString::fromUtf8(title);
    }
    void everyPopUpMenuIsOnTheAccessibilityTree() {
        QFETCH(QString, title);
        QMenu* menu = nullptr;
        for (QMenu* m : client.window->findChildren<QMenu*>())
            if (m->objectName() == title) menu = m;
        QVERIFY2(menu, qPrintable(title));
        menu->popup(client.window->mapToGlobal(QPoint(40, 40)));
        QTRY_VERIFY(menu->isVisible());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::PopupMenu);
        QCOMPARE(iface->text(QAccessible::Name), title);
        QCOMPARE(iface->childCount(), int(menu->actions().size()));
        const QString step = unreachableStep(iface);
        QVERIFY2(step.isEmpty(), qPrintable(step));
        menu->hide();
    }
};

QTEST_MAIN(RowMenusTest)
#include "row_menus_test.moc"
