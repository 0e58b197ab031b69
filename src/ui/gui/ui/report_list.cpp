#include "ui/report_list.h"

#include "ui/shown_text_delegate.h"

#include <algorithm>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>

namespace ui {
namespace {
constexpr int kShownWidth = 100;  // a column of default width 0 that the user shows
QString layoutGroup(const QString& listName) {
    return QStringLiteral("lists/") + listName;
}
}  // namespace

ReportView::ReportView(const QString& objectName, QList<Column> columns, bool checkable, QWidget* parent)
    : QTreeView(parent), model_(new ReportModel(columns, checkable, this)) {
    setUp(objectName, model_, columns);
}

ReportView::ReportView(const QString& objectName, QAbstractItemModel* model, const QList<Column>& columns,
                       QWidget* parent)
    : QTreeView(parent) {
    setUp(objectName, model, columns);
}

void ReportView::setUp(const QString& objectName, QAbstractItemModel* model, const QList<Column>& columns) {
    setObjectName(objectName);
    setModel(model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new ShownTextDelegate(this));
    header()->setStretchLastSection(false);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QHeaderView::customContextMenuRequested, this, &ReportView::showColumnMenu);
    // A user's drag is remembered; the stretching column follows the window and is not.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (!applying_ && !defaults_.value(column).stretch) saveLayout();
    });
    applyColumns(columns);
}

void ReportView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTreeView::rowsInserted(parent, start, end);
    fitColumns();
}

void ReportView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                             const QList<int>& roles) {
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) fitColumns();
}

void ReportView::fitColumns() {
    const bool wasApplying = applying_;
    applying_ = true;
    for (int c = 0; c < defaults_.size() && c < header()->count(); ++c) {
        if (!defaults_[c].fit || isColumnHidden(c)) continue;
        const int wanted = std::max(sizeHintForColumn(c), header()->sectionSizeHint(c));
        if (wanted > columnWidth(c)) setColumnWidth(c, wanted);
    }
    applying_ = wasApplying;
}

void ReportView::keepRowsVisible(int rows) {
    // A row of the view is a line of text plus the item's margins.
    const int rowHeight = fontMetrics().height() + 6;
    setMinimumHeight(header()->sizeHint().height() + rows * rowHeight + 2 * frameWidth());
}

void ReportView::applyColumns(const QList<Column>& columns) {
    defaults_ = columns;
    applying_ = true;
    for (int c = 0; c < columns.size(); ++c) {
        setColumnHidden(c, columns[c].width == 0);
        if (columns[c].width != 0) setColumnWidth(c, columns[c].width);
        if (c < header()->count())
            header()->setSectionResizeMode(
                c, columns[c].stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    applying_ = false;
    restoreLayout();
    fitColumns();
}

void ReportView::showModel(QAbstractItemModel* model) {
    setModel(model);
    applyColumns(defaults_);
}

void ReportView::rememberLayoutIn(const QString& iniPath) {
    layoutFile_ = iniPath;
    restoreLayout();
}

void ReportView::showColumnMenu(const QPoint& pos) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("列选择"));
    for (int c = 0; c < defaults_.size(); ++c) {
        if (defaults_[c].title.isEmpty()) continue;  // per-row storage, nothing to read
        QAction* a = menu.addAction(defaults_[c].title);
        a->setCheckable(true);
        a->setChecked(!isColumnHidden(c));
        connect(a, &QAction::toggled, this, [this, c](bool shown) { setColumnShown(c, shown); });
    }
    menu.exec(header()->mapToGlobal(pos));
}

void ReportView::setColumnShown(int column, bool shown) {
    applying_ = true;
    setColumnHidden(column, !shown);
    if (shown && columnWidth(column) == 0) setColumnWidth(column, kShownWidth);
    applying_ = false;
    saveLayout();
}

void ReportView::restoreLayout() {
    if (layoutFile_.isEmpty()) return;
    QSettings s(layoutFile_, QSettings::IniFormat);
    s.beginGroup(layoutGroup(objectName()));
    const QStringList widths = s.value(QStringLiteral("widths")).toStringList();
    const QStringList shown = s.value(QStringLiteral("shown")).toStringList();
    if (widths.size() != defaults_.size() || shown.size() != defaults_.size()) return;
    applying_ = true;
    for (int c = 0; c < defaults_.size(); ++c) {
        const bool show = shown[c] == QLatin1String("1") && !defaults_[c].title.isEmpty();
        setColumnHidden(c, !show);
        const int width = widths[c].toInt();
        if (show && width > 0) setColumnWidth(c, width);
    }
    applying_ = false;
}

void ReportView::saveLayout() {
    if (layoutFile_.isEmpty()) return;
    QStringList widths;
    QStringList shown;
    for (int c = 0; c < defaults_.size(); ++c) {
        widths << QString::number(columnWidth(c));
        shown << (isColumnHidden(c) ? QStringLiteral("0") : QStringLiteral("1"));
    }
    {
        QSettings s(layoutFile_, QSettings::IniFormat);
        s.beginGroup(layoutGroup(objectName()));
        s.setValue(QStringLiteral("widths"), widths);
        s.setValue(QStringLiteral("shown"), shown);
    }
    // Like every file of the store: the user's alone.
    QFile::setPermissions(layoutFile_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString ReportView::cellText(int row, int column) const {
    const QModelIndex at = model() ? model()->index(row, column) : QModelIndex();
    return at.isValid() ? at.data().toString() : QString();
}

int ReportView::selectedRow() const {
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList{};
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ReportView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // Some platforms follow the Menu key's press with a menu event of their own: one menu, not two.
        constexpr qint64 kSameKeyMs = 300;
        if (!menuKeyHandled_.isValid() || menuKeyHandled_.elapsed() > kSameKeyMs) requestMenuAtCurrentRow();
        return;
    }
    const QModelIndex at = indexAt(event->pos());
    if (at.isValid()) {
        setCurrentIndex(at);
    } else {
        clearSelection();
        setCurrentIndex({});
    }
    Q_EMIT menuRequested(at.isValid() ? at.row() : -1, event->globalPos());
}

void ReportView::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        event->accept();
        menuKeyHandled_.start();
        requestMenuAtCurrentRow();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        const QString text = copyText();
        if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ReportView::requestMenuAtCurrentRow() {
    const QModelIndex current = currentIndex();
    // The menu acts on the selected row: the row the keyboard made current is the one it opens for.
    if (current.isValid() && selectionModel())
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // At the row's start, a little below its top, where a right click on it would have opened it.
    const QRect rowRect = current.isValid() ? visualRect(current.siblingAtColumn(0)) : QRect();
    const QPoint at = rowRect.isValid() ? QPoint(rowRect.left() + 8, rowRect.center().y()) : QPoint(8, 8);
    Q_EMIT menuRequested(current.isValid() ? current.row() : -1, viewport()->mapToGlobal(at));
}

QString ReportView::copyText() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    if (copyColumn_ >= 0) return cellText(current.row(), copyColumn_);
    QStringList cells;
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int column = header()->logicalIndex(visual);
        if (!isColumnHidden(column)) cells.append(cellText(current.row(), column));
    }
    return cells.join(QLatin1Char('\t'));
}

}  // namespace ui
