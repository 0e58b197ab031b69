#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "net/text_routines.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "ui/report_list.h"

// The lists' column layout: the stretching column, the header's column menu, and the remembered widths
// and choices.
class ReportViewTest : public QObject {
    Q_OBJECT

    static QList<ui::Column> columns() {
        return {{QStringLiteral("序号"), 40},
                {QStringLiteral("验证码"), 0},
                {QString(), 0},
                {QStringLiteral("短信内容"), 235, Qt::AlignHCenter, true},
                {QStringLiteral("价格"), 50}};
    }
    // Opens the header's menu and toggles the item with this caption.
    static void toggleFromHeaderMenu(ui::ReportView& view, const QString& caption, QStringList* offered) {
        QTimer::singleShot(0, [caption, offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* a : menu->actions()) {
                offered->append(a->text());
                if (a->text() == caption) a->trigger();
            }
            menu->close();
        });
        Q_EMIT view.header()->customContextMenuRequested(QPoint(5, 5));
    }

private Q_SLOTS:
    // A platform's huge text in a cell is drawn and measured by its start only; the model keeps it whole.
    void aHugeCellIsShownByItsStart() {
        ui::ReportView view(QStringLiteral("列表"), columns(), false);
        const QString huge = QStringLiteral("【甲】") + QString(1024 * 1024, QLatin1Char('8'));
        view.reportModel()->appendRow({QStringLiteral("1"), QString(), QString(), huge, QStringLiteral("0.50")});
        view.reportModel()->appendRow({QStringLiteral("2"), QString(), QString(), net::shownText(huge), QStringLiteral("0.50")});
        QStyleOptionViewItem option;
        option.initFrom(&view);
        const QSize whole = view.itemDelegate()->sizeHint(option, view.model()->index(0, 3));
        const QSize cut = view.itemDelegate()->sizeHint(option, view.model()->index(1, 3));
        QCOMPARE(whole, cut);
        QCOMPARE(view.reportModel()->cell(0, 3), huge);
    }

    void theSmsColumnTakesTheWindowsWidth() {
        ui::ReportView view(QStringLiteral("列表"), columns(), false);
        view.resize(600, 200);
        view.show();
        const int narrow = view.columnWidth(3);
        view.resize(1000, 200);
        QTRY_COMPARE(view.columnWidth(3), narrow + 400);
        QCOMPARE(view.columnWidth(0), 40);  // the specified widths stay
    }

    // The code is what a number is rented for: every receive list shows it from the start, and the
    // header's menu can still hide it.
    void theCodeColumnIsShownByDefaultAndCanBeHidden() {
        receive::Channel1Panel channel1;
        receive::Channel2Panel channel2;
        receive::Channel3Panel channel3;
        for (ui::ReportView* view : {channel1.numbers, channel2.numbers, channel3.numbers}) {
            int code = 0;
            while (code < view->columns().size() && view->columns()[code].title != QStringLiteral("验证码"))
                ++code;
            QVERIFY(code < view->columns().size());
            QVERIFY(!view->isColumnHidden(code));
            QVERIFY(view->columnWidth(code) >= 90);
            QStringList offered;
            toggleFromHeaderMenu(*view, QStringLiteral("验证码"), &offered);
            QVERIFY(offered.contains(QStringLiteral("验证码")));
            QVERIFY(view->isColumnHidden(code));
        }
    }

    // Key columns widen to their longest text and title; the text column takes the rest, so no cell is
    // cut while the table has room.
    void fitColumnsWidenToTheirTextAndNeverShrink() {
        const QList<ui::Column> columns{{QStringLiteral("对接码"), 60, Qt::AlignLeft, false, true},
                                        {QStringLiteral("最后回码时间"), 40, Qt::AlignLeft, false, true},
                                        {QStringLiteral("短信内容"), 100, Qt::AlignLeft, true}};
        ui::ReportView view(QStringLiteral("列表"), columns, false);
        view.resize(900, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.columnWidth(1) >= view.fontMetrics().horizontalAdvance(QStringLiteral("最后回码时间")));
        QCOMPARE(view.columnWidth(0), 60);
        const QString code = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX-0123456789");
        const QString time = QStringLiteral("2026-12-14 22:42:07");
        view.reportModel()->appendRow({code, time, QStringLiteral("【甲】验证码 1234")});
        QVERIFY(view.columnWidth(0) > view.fontMetrics().horizontalAdvance(code));
        QVERIFY(view.columnWidth(1) > view.fontMetrics().horizontalAdvance(time));
        const int wide = view.columnWidth(0);
        view.reportModel()->setCell(0, 0, QStringLiteral("A"));
        QCOMPARE(view.columnWidth(0), wide);
        // The stretching column ends at the view's right edge.
        QTRY_COMPARE(view.header()->sectionViewportPosition(2) + view.columnWidth(2),
                     view.viewport()->width());
    }

    void hiddenColumnsCanBeShownAndTheChoiceIsRemembered() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("client.ini"));
        {
            ui::ReportView view(QStringLiteral("列表"), columns(), false);
            view.rememberLayoutIn(ini);
            QVERIFY(view.isColumnHidden(1));
            QStringList offered;
            toggleFromHeaderMenu(view, QStringLiteral("验证码"), &offered);
            // Titled columns only: the untitled one holds per-row data.
            QCOMPARE(offered, (QStringList{QStringLiteral("序号"), QStringLiteral("验证码"),
                                           QStringLiteral("短信内容"), QStringLiteral("价格")}));
            QVERIFY(!view.isColumnHidden(1));
            QVERIFY(view.columnWidth(1) > 0);
            view.header()->resizeSection(0, 70);
        }
        // Group and others get nothing.
        QCOMPARE(QFileInfo(ini).permissions() & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);
        ui::ReportView again(QStringLiteral("列表"), columns(), false);
        QVERIFY(again.isColumnHidden(1));  // nothing remembered yet: the defaults
        again.rememberLayoutIn(ini);
        QVERIFY(!again.isColumnHidden(1));
        QVERIFY(again.isColumnHidden(2));
        QCOMPARE(again.columnWidth(0), 70);

        // Another list keeps its own layout.
        ui::ReportView other(QStringLiteral("另一个列表"), columns(), false);
        other.rememberLayoutIn(ini);
        QVERIFY(other.isColumnHidden(1));
        QCOMPARE(other.columnWidth(0), 40);
    }
};

QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
