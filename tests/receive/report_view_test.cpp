#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "kernel/client_settings.h"
#include "net/text_routines.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "receive/rental_table_model.h"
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
    // A list whose user changes widths and hides a column.
    static QList<ui::Column> userColumns() {
        return {{QStringLiteral("序号"), 40},
                {QStringLiteral("手机号码"), 108},
                {QStringLiteral("验证码"), 90},
                {QStringLiteral("状态"), 185},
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
        receive::RentalList rentals;
        int channel = 0;
        for (ui::ReportView* view : {channel1.numbers, channel2.numbers, channel3.numbers}) {
            // The columns are the rentals' model's, as each channel's controller shows it.
            view->setModel(new receive::RentalTableModel(&rentals, ++channel, view));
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
        // A row below the shown ones widens its column when it changes, as one in view does.
        for (int i = 1; i < 60; ++i) view.reportModel()->appendRow({QStringLiteral("B"), time, QString()});
        const QString longer = code + code;
        view.reportModel()->setCell(59, 0, longer);
        QVERIFY(view.visualRect(view.reportModel()->index(59, 0)).top() > view.viewport()->height());
        QVERIFY(view.columnWidth(0) > view.fontMetrics().horizontalAdvance(longer));
        // The stretching column ends at the view's right edge.
        QTRY_COMPARE(view.header()->sectionViewportPosition(2) + view.columnWidth(2),
                     view.viewport()->width());
    }

    void hiddenColumnsCanBeShownAndTheChoiceIsRemembered() {
        QTemporaryDir dir;
        QString file;
        {
            kernel::ClientSettings settings(dir.path());
            file = settings.filePath();
            ui::ReportView view(QStringLiteral("列表"), columns(), false);
            view.rememberLayoutIn(&settings);
            QVERIFY(view.isColumnHidden(1));
            QStringList offered;
            toggleFromHeaderMenu(view, QStringLiteral("验证码"), &offered);
            // Titled columns only: the untitled one holds per-row data.
            QCOMPARE(offered, (QStringList{QStringLiteral("序号"), QStringLiteral("验证码"),
                                           QStringLiteral("短信内容"), QStringLiteral("价格")}));
            QVERIFY(!view.isColumnHidden(1));
            QVERIFY(view.columnWidth(1) > 0);
            // A drag resizes the column many times; the file is written once, a moment after the last.
            for (int width = 41; width <= 70; ++width) view.header()->resizeSection(0, width);
            QVERIFY(!QFileInfo::exists(file));
            QTRY_VERIFY(!settings.hasUnwritten());
            QVERIFY(QFileInfo::exists(file));
        }
        // Group and others get nothing.
        QCOMPARE(QFileInfo(file).permissions() & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);
        kernel::ClientSettings settings(dir.path());
        ui::ReportView again(QStringLiteral("列表"), columns(), false);
        QVERIFY(again.isColumnHidden(1));  // nothing remembered yet: the defaults
        again.rememberLayoutIn(&settings);
        QVERIFY(!again.isColumnHidden(1));
        QVERIFY(again.isColumnHidden(2));
        QCOMPARE(again.columnWidth(0), 70);

        // Another list keeps its own layout.
        ui::ReportView other(QStringLiteral("另一个列表"), columns(), false);
        other.rememberLayoutIn(&settings);
        QVERIFY(other.isColumnHidden(1));
        QCOMPARE(other.columnWidth(0), 40);
    }

    // A later version adds or drops a column: the columns that remain keep the user's widths and shown
    // flags, a new one starts from its default.
    void aChangedColumnSetKeepsTheWidthsOfTheColumnsThatRemain_data() {
        QTest::addColumn<QList<ui::Column>>("now");
        const QList<ui::Column> before = userColumns();
        QList<ui::Column> added = before;
        added.insert(2, {QStringLiteral("号码归属地"), 77});
        QList<ui::Column> removed = before;
        removed.removeAt(2);  // 验证码
        QTest::newRow("a column added in the middle") << added;
        QTest::newRow("a column removed in the middle") << removed;
        QTest::newRow("a column added at the end")
            << (before + QList<ui::Column>{{QStringLiteral("用户价"), 77}});
        QTest::newRow("the same columns") << before;
    }
    void aChangedColumnSetKeepsTheWidthsOfTheColumnsThatRemain() {
        QFETCH(QList<ui::Column>, now);
        QTemporaryDir dir;
        {
            kernel::ClientSettings settings(dir.path());
            ui::ReportView view(QStringLiteral("列表"), userColumns(), false);
            view.rememberLayoutIn(&settings);
            view.header()->resizeSection(0, 61);
            view.header()->resizeSection(1, 150);
            view.header()->resizeSection(3, 222);
            QStringList offered;
            toggleFromHeaderMenu(view, QStringLiteral("价格"), &offered);
            QVERIFY(view.isColumnHidden(4));
        }
        kernel::ClientSettings settings(dir.path());
        ui::ReportView view(QStringLiteral("列表"), now, false);
        view.rememberLayoutIn(&settings);
        const QHash<QString, int> kept{{QStringLiteral("序号"), 61},
                                       {QStringLiteral("手机号码"), 150},
                                       {QStringLiteral("验证码"), 90},
                                       {QStringLiteral("状态"), 222}};
        for (int c = 0; c < now.size(); ++c) {
            const QString title = now[c].title;
            if (title == QStringLiteral("价格")) {
                QVERIFY2(view.isColumnHidden(c), qPrintable(title));
                continue;
            }
            QVERIFY2(!view.isColumnHidden(c), qPrintable(title));
            QCOMPARE(view.columnWidth(c), kept.value(title, now[c].width));
        }
    }

    // A remembered layout hides only the untitled columns that only store data (width 0); an untitled
    // spacer the list shows stays, as do the titled columns.
    void aRestoredLayoutKeepsAShownUntitledColumn() {
        const QList<ui::Column> columns{{QStringLiteral("序号"), 50},
                                        {{}, 1, Qt::AlignLeft, false, false, QStringLiteral("空白列")},
                                        {{}, 0, Qt::AlignLeft, false, false, QStringLiteral("取号时间")},
                                        {QStringLiteral("状态"), 120}};
        QTemporaryDir dir;
        int spacer = 0;
        {
            kernel::ClientSettings settings(dir.path());
            ui::ReportView view(QStringLiteral("列表"), columns, false);
            view.rememberLayoutIn(&settings);
            view.header()->resizeSection(3, 140);
            spacer = view.columnWidth(1);
            QVERIFY(spacer > 0);
        }
        kernel::ClientSettings settings(dir.path());
        ui::ReportView view(QStringLiteral("列表"), columns, false);
        view.rememberLayoutIn(&settings);
        QVERIFY(!view.isColumnHidden(0));
        QVERIFY(!view.isColumnHidden(1));
        QCOMPARE(view.columnWidth(1), spacer);
        QVERIFY(view.isColumnHidden(2));
        QCOMPARE(view.columnWidth(3), 140);
    }

    // The widths and choices an earlier version wrote, one entry per column, are still read.
    void aLayoutInTheEarlierFormIsRead() {
        QTemporaryDir dir;
        {
            QSettings file(dir.filePath(QStringLiteral("client.ini")), QSettings::IniFormat);
            file.setValue(QStringLiteral("lists/列表/widths"), QStringList{"55", "66", "0", "235", "0"});
            file.setValue(QStringLiteral("lists/列表/shown"), QStringList{"1", "1", "0", "1", "0"});
        }
        kernel::ClientSettings settings(dir.path());
        ui::ReportView view(QStringLiteral("列表"), columns(), false);
        view.rememberLayoutIn(&settings);
        QCOMPARE(view.columnWidth(0), 55);
        QVERIFY(!view.isColumnHidden(1));
        QCOMPARE(view.columnWidth(1), 66);
        QVERIFY(view.isColumnHidden(2));
        QVERIFY(view.isColumnHidden(4));
    }
};

QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
