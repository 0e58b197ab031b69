#include <QAccessible>
#include <QHeaderView>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/main_window_controller.h"
#include "client_session.h"
#include "demo_rows.h"
#include "kernel/clock.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "receive/extraction_settings_window.h"
#include "send/send_panel.h"
#include "receive/rental_list.h"
#include "send/send_controller.h"
#include "send/send_list.h"
#include "ui/list_accessible.h"
#include "ui/report_list.h"

// Every list of the client as a screen reader walks it: a table of the columns the list shows, in the
// order it shows them, each header named by its title; the columns that only store data, the hidden
// ones and the blank spacer are not there. Rows come and go while the reader holds the table, and
// nothing complains.
namespace {

QStringList& caught() {
    static QStringList messages;
    return messages;
}
QtMessageHandler previousHandler = nullptr;

// What the toolkit's accessibility says when it is asked for a cell it cannot find.
void catchAccessibilityWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("QAccessible")) || text.contains(QLatin1String("invalid tree cell")) ||
        text.contains(QLatin1String("invalid index")))
        caught().append(text);
    if (previousHandler) previousHandler(type, context, text);
}

// The columns the list shows, left to right, as (logical column, title).
QList<QPair<int, QString>> shownColumns(const QTreeView* view) {
    QList<QPair<int, QString>> out;
    const QHeaderView* header = view->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
        if (!header->isSectionHidden(column) && !title.isEmpty()) out.append({column, title});
    }
    return out;
}

// Everything wrong with `view` as its accessible table tells it; empty when all is right.
QStringList walk(QTreeView* view) {
    QStringList faults;
    const QString name = view->objectName();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    if (!table) return {name + QStringLiteral(": no accessible table")};
    const QList<QPair<int, QString>> shown = shownColumns(view);
    if (table->columnCount() != shown.size())
        faults << QStringLiteral("%1: %2 columns, %3 shown").arg(name).arg(table->columnCount()).arg(shown.size());
    const int rows = view->model()->rowCount();
    if (table->rowCount() != rows)
        faults << QStringLiteral("%1: %2 rows, the model %3").arg(name).arg(table->rowCount()).arg(rows);
    for (int c = 0; c < shown.size() && c < table->columnCount(); ++c) {
        if (table->columnDescription(c) != shown[c].second)
            faults << QStringLiteral("%1: column %2 described \"%3\", shows \"%4\"")
                          .arg(name).arg(c).arg(table->columnDescription(c), shown[c].second);
        for (int row = 0; row < rows; ++row) {
            QAccessibleInterface* cell = table->cellAt(row, c);
            const QString text = view->model()->index(row, shown[c].first).data().toString();
            if (!cell || cell->text(QAccessible::Name) != text) {
                faults << QStringLiteral("%1: cell %2,%3 reads \"%4\", shows \"%5\"")
                              .arg(name).arg(row).arg(c)
                              .arg(cell ? cell->text(QAccessible::Name) : QStringLiteral("(none)"), text);
                continue;
            }
            QAccessibleTableCellInterface* at = cell->tableCellInterface();
            const QList<QAccessibleInterface*> heads = at ? at->columnHeaderCells() : QList<QAccessibleInterface*>{};
            if (!at || at->rowIndex() != row || at->columnIndex() != c || heads.size() != 1 ||
                heads.first()->text(QAccessible::Name) != shown[c].second)
                faults << QStringLiteral("%1: cell %2,%3 does not know its place or header").arg(name).arg(row).arg(c);
        }
    }
    // The children as the reader's tree walk meets them: headers first, then the cells row by row.
    QStringList headers;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) {
            faults << QStringLiteral("%1: child %2 of %3 missing").arg(name).arg(i).arg(iface->childCount());
            continue;
        }
        if (child->role() == QAccessible::ColumnHeader) headers << child->text(QAccessible::Name);
        // A list on a page not open is not shown at all; a shown list hides none of its children.
        if (view->isVisible() && child->state().invisible) faults << name + QStringLiteral(": a child not shown: ") + child->text(QAccessible::Name);
        if (iface->indexOfChild(child) != i) faults << QStringLiteral("%1: child %2 says it is another").arg(name).arg(i);
    }
    QStringList titles;
    for (const auto& column : shown) titles << column.second;
    if (headers != titles)
        faults << name + QStringLiteral(": headers ") + headers.join(QLatin1Char('|')) + QStringLiteral(", shown ") +
                      titles.join(QLatin1Char('|'));
    return faults;
}

// A list whose rows the test can add and remove, as its panel or page does.
struct RowsOf {
    QTreeView* view;
    std::function<quint64(int)> add;       // adds row number n, answers its key
    std::function<void(quint64)> remove;  // removes the row of that key
};

template <typename List, typename Make>
RowsOf rowList(QTreeView* view, List* list, Make make) {
    return {view, [list, make](int n) { return list->add(make(n)); },
            [list](quint64 key) { list->remove(key); }};
}

RowsOf reportRows(ui::ReportView* view) {
    ui::ReportModel* model = view->reportModel();
    return {view,
            [model](int n) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c) cells << QStringLiteral("行%1列%2").arg(n).arg(c);
                return model->appendRow(cells);
            },
            [model](quint64 key) { model->removeRowAt(model->rowOfKey(key)); }};
}

}  // namespace

class ListAccessibilityTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    app::MainWindowController* c = nullptr;
    std::unique_ptr<receive::ExtractionSettingsWindow> extraction;

    // Every list of the main window and of the extraction settings window.
    QList<QTreeView*> everyList() const {
        QList<QTreeView*> views = client.window->findChildren<QTreeView*>();
        views += extraction->findChildren<QTreeView*>();
        return views;
    }

    ui::ReportView* named(QWidget* in, const char* name) const {
        for (ui::ReportView* v : in->findChildren<ui::ReportView*>())
            if (v->objectName() == QString::fromUtf8(name) && v->reportModel()) return v;
        return nullptr;
    }

    // Lists whose rows come and go: every panel's numbers, the statistics, the projects, the rules and
    // the recent SMS.
    QList<RowsOf> changingLists() {
        app::MainWindow* w = client.window;
        auto rental = [](int channel, const char* project) {
            return [channel, project](int n) {
                const QByteArray number = QByteArray::number(16500000000LL + channel * 1000 + n);
                receive::Rental r = testsupport::watchedRental(channel, project, number.constData());
                r.location = QStringLiteral("广东深圳");
                r.sms = QStringLiteral("验证码%1").arg(n);
                return r;
            };
        };
        QList<RowsOf> out{
            rowList(w->channel1->numbers, c->channel1->rentals(), rental(1, "1001")),
            rowList(w->channel2->numbers, c->channel2->rentals(), rental(2, "50001")),
            rowList(w->channel3->numbers, c->channel3->rentals(), rental(3, "12345-AbC9")),
            rowList(w->sendPanel->rows, c->send->list(),
                    [](int n) {
                        return sending::rentedRecord(QStringLiteral("139000000%1").arg(10 + n),
                                                     QStringLiteral("1001"), kernel::clock().now());
                    }),
        };
        for (ui::ReportView* v : w->findChildren<ui::ReportView*>())
            if (v->reportModel()) out.append(reportRows(v));
        for (ui::ReportView* v : extraction->findChildren<ui::ReportView*>())
            if (v->reportModel()) out.append(reportRows(v));
        return out;
    }

private Q_SLOTS:
    void initTestCase() { previousHandler = qInstallMessageHandler(catchAccessibilityWarnings); }
    void init() {
        QVERIFY(client.start(true, -1));
        c = client.open();
        c->stopBackground();
        QVERIFY(testsupport::waitForWork());
        extraction = std::make_unique<receive::ExtractionSettingsWindow>();
        extraction->show();
        caught().clear();
    }
    void cleanup() {
        extraction.reset();
        client.stop();
    }

    // Every list, its rows filled: the table has the shown columns, named by their titles, and every
    // cell reads what the list shows.
    void everyListShowsItsShownColumnsOnly() {
        for (RowsOf& list : changingLists())
            for (int n = 0; n < 3; ++n) list.add(n);
        // The user's own layout: a hidden column shown, a column moved to the front.
        ui::ReportView* one = client.window->channel1->numbers;
        one->header()->setSectionHidden(one->header()->count() - 2, false);
        one->header()->moveSection(one->header()->count() - 1, 0);
        QStringList faults;
        QStringList walked;
        for (QTreeView* view : everyList()) {
            walked << view->objectName();
            faults += walk(view);
        }
        // The lists the walk must meet, at least: every panel's numbers, the record pages, the statistics.
        for (const char* name : {"超级列表框_取码_列表框", "超级列表框_发码_列表框",
                                 "超级列表框1", "列表_最近短信", "超级列表框_项目列表_收短信"})
            if (!walked.contains(QString::fromUtf8(name))) faults << QStringLiteral("not walked: ") + QString::fromUtf8(name);
        QVERIFY2(walked.size() >= 12, qPrintable(walked.join(QLatin1Char(' '))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(caught().isEmpty(), qPrintable(caught().join(QLatin1Char('\n'))));
    }

    // A reader that holds a list's table hears of rows as they come, asks for them at once, and walks the
    // list again after rows went and the current row moved: every answer is right and nothing warns.
    void rowsComingAndGoingWarnNothing() {
        QStringList faults;
        for (RowsOf& list : changingLists()) {
            QTreeView* view = list.view;
            view->setFocus();
            faults += walk(view);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
            QAccessibleTableInterface* table = iface->tableInterface();
            // A new row is read as soon as it is there, before the list has laid it out.
            const QMetaObject::Connection reading = connect(
                view->model(), &QAbstractItemModel::rowsInserted, view, [&](const QModelIndex&, int first, int last) {
                    for (int row = first; row <= last; ++row)
                        for (int col = 0; col < table->columnCount(); ++col)
                            if (!table->cellAt(row, col))
                                faults << QStringLiteral("%1: new row %2 not readable").arg(view->objectName()).arg(row);
                });
            QList<quint64> keys;
            for (int n = 0; n < 4; ++n) keys << list.add(n);
            faults += walk(view);
            view->setCurrentIndex(view->model()->index(3, 0));
            list.remove(keys.takeAt(1));
            faults += walk(view);
            keys << list.add(9);
            view->setCurrentIndex(view->model()->index(0, 0));
            QCoreApplication::processEvents();
            faults += walk(view);
            // The focus event names the current row's cell by the number the table gives it.
            const int focused = ui::accessibleChildOf(view, view->currentIndex());
            if (view->hasFocus() && (!iface->focusChild() || iface->child(focused) != iface->focusChild()))
                faults << view->objectName() + QStringLiteral(": the focus event names another cell");
            for (quint64 key : keys) list.remove(key);
            faults += walk(view);
            disconnect(reading);
            keys.clear();
            for (int n = 0; n < 2; ++n) keys << list.add(n);
            QCoreApplication::processEvents();
            faults += walk(view);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(caught().isEmpty(),
                 qPrintable(QString::number(caught().size()) + QStringLiteral(" warnings, first: ") + caught().value(0)));
    }
};

QTEST_MAIN(ListAccessibilityTest)
#include "list_accessibility_test.moc"
