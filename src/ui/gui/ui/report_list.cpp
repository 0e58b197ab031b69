#include "ui/report_list.h"

#include "ui/list_accessible.h"
#include "ui/shown_text_delegate.h"

#include <algorithm>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardItemModel>

#include "kernel/client_settings.h"

namespace ui {
namespace {
constexpr int kShownWidth = 100;  // a column of default width 0 that the user shows
QString layoutKey(const QString& listName, const QString& name) {
    return QStringLiteral("lists/") + listName + QLatin1Char('/') + name;
}

QList<Column> columnsOf(const QAbstractItemModel* model) {
    QList<Column> out;
    const int count = model ? model->columnCount() : 0;
    for (int c = 0; c < count; ++c) {
        const auto head = [&](int role) { return model->headerData(c, Qt::Horizontal, role); };
        Column column;
        column.title = head(Qt::DisplayRole).toString();
        const QVariant width = head(kernel::columnRole::kWidth);
        if (width.isValid()) column.width = width.toInt();
        const QVariant align = head(Qt::TextAlignmentRole);
        if (align.isValid()) column.align = Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask;
        column.stretch = head(kernel::columnRole::kStretch).toBool();
        column.fit = head(kernel::columnRole::kFit).toBool();
        column.spoken = head(Qt::AccessibleTextRole).toString();
        out.append(column);
    }
    return out;
}
}  // namespace

ReportView::ReportView(const QString& objectName, QList<Column> columns, bool checkable, QWidget* parent)
    : QTreeView(parent), model_(new ReportModel(std::move(columns), checkable, this)) {
    setUp(objectName, model_);
}

ReportView::ReportView(const QString& objectName, QAbstractItemModel* model, QWidget* parent)
    : QTreeView(parent) {
    setUp(objectName, model);
}

void ReportView::setUp(const QString& objectName, QAbstractItemModel* model) {
    readListsAsTheyShow();
    setObjectName(objectName);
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
    // A column dragged to another place is the user's too.
    connect(header(), &QHeaderView::sectionMoved, this, [this] {
        if (!applying_) saveLayout();
    });
    setModel(model);
}

void ReportView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTreeView::rowsInserted(parent, start, end);
    if (parent.isValid()) return;
    measured_.clear();
    fitColumnsToRows(start, end);
}

void ReportView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    measured_.clear();
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void ReportView::reset() {
    measured_.clear();
    QTreeView::reset();
}

void ReportView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                             const QList<int>& roles) {
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    if (topLeft.parent().isValid() || !(roles.isEmpty() || roles.contains(Qt::DisplayRole))) return;
    fitColumnsToRows(topLeft.row(), bottomRight.row());
}

namespace {
void tellAccessibility(ReportView* view, QAccessible::Event what, const QModelIndex& index) {
    const int child = accessibleChildOf(view, index);
    if (child < 0) return;
    QAccessibleEvent event(view, what);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}
}  // namespace

// The tree's own versions number the cells by every column of the model and by the rows it has laid out,
// which the list's accessible table does not: the events are told here in the table's numbers.
void ReportView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    viewport()->update();  // every column shows the focus: both rows whole
    if (QAccessible::isActive() && current.isValid() && hasFocus())
        tellAccessibility(this, QAccessible::Focus, current);
}

void ReportView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive()) return;
    if (const QModelIndex added = selected.indexes().value(0); added.isValid())
        tellAccessibility(this, QAccessible::SelectionAdd, added);
    if (const QModelIndex removed = deselected.indexes().value(0); removed.isValid())
        tellAccessibility(this, QAccessible::SelectionRemove, removed);
}

void ReportView::fitColumnsToRows(int first, int last) {
    if (!model() || first < 0) return;
    const bool wasApplying = applying_;
    applying_ = true;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int c = 0; c < defaults_.size() && c < header()->count(); ++c) {
        if (!defaults_[c].fit || isColumnHidden(c)) continue;
        if (measured_.size() <= static_cast<size_t>(c)) measured_.resize(static_cast<size_t>(c) + 1);
        std::vector<size_t>& seen = measured_[static_cast<size_t>(c)];
        int wanted = header()->sectionSizeHint(c);
        for (int row = first; row <= last && row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row, c);
            // A digest never 0, so that 0 stays "not measured".
            const size_t digest = qHash(index.data(Qt::DisplayRole).toString()) | 1;
            if (seen.size() <= static_cast<size_t>(row)) seen.resize(static_cast<size_t>(row) + 1, 0);
            if (seen[static_cast<size_t>(row)] == digest) continue;
            seen[static_cast<size_t>(row)] = digest;
            wanted = std::max(wanted, itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        if (wanted > columnWidth(c)) setColumnWidth(c, wanted);
    }
    applying_ = wasApplying;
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

void ReportView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    // A new model resets the header's sections.
    applyColumns();
}

void ReportView::applyColumns() {
    defaults_ = columnsOf(model());
    const QList<Column>& columns = defaults_;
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

void ReportView::rememberLayoutIn(kernel::ClientSettings* settings) {
    settings_ = settings;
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

QStringList ReportView::columnKeys() const {
    QStringList keys;
    for (int c = 0; c < defaults_.size(); ++c) keys.append(spokenTitle(defaults_[c], c));
    return keys;
}

void ReportView::restoreLayout() {
    if (!settings_ || defaults_.isEmpty()) return;
    const QString name = objectName();
    const QByteArray state = settings_->value(layoutKey(name, QStringLiteral("state"))).toByteArray();
    applying_ = true;
    if (!state.isEmpty())
        restoreMatching(state, settings_->value(layoutKey(name, QStringLiteral("columns"))).toStringList());
    else
        restoreOldForm(settings_->value(layoutKey(name, QStringLiteral("widths"))).toStringList(),
                       settings_->value(layoutKey(name, QStringLiteral("shown"))).toStringList());
    // The layout is the user's; how a column resizes, and that an untitled hidden one (it only stores
    // data) stays hidden, are the list's.
    for (int c = 0; c < defaults_.size() && c < header()->count(); ++c) {
        header()->setSectionResizeMode(
            c, defaults_[c].stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (defaults_[c].title.isEmpty() && defaults_[c].width == 0) setColumnHidden(c, true);
    }
    applying_ = false;
}

void ReportView::restoreMatching(const QByteArray& state, const QStringList& savedKeys) {
    const QStringList keys = columnKeys();
    if (savedKeys == keys) {
        header()->restoreState(state);
        return;
    }
    // The columns changed since: the saved state is read in a header of the columns it was saved for,
    // and each column that is still there takes its width, place and shown flag from it.
    QStandardItemModel saved(0, static_cast<int>(savedKeys.size()));
    QHeaderView then(Qt::Horizontal);
    then.setModel(&saved);
    if (!then.restoreState(state) || then.count() != savedKeys.size()) return;
    QList<int> order;  // the columns of now in the saved visual order, the new ones last
    for (int old = 0; old < savedKeys.size(); ++old) {
        const int c = static_cast<int>(keys.indexOf(savedKeys[old]));
        if (c < 0 || savedKeys.indexOf(savedKeys[old]) != old) continue;
        const bool hidden = then.isSectionHidden(old);
        setColumnHidden(c, hidden);
        if (!hidden && then.sectionSize(old) > 0) setColumnWidth(c, then.sectionSize(old));
    }
    for (int visual = 0; visual < then.count(); ++visual) {
        const int c = static_cast<int>(keys.indexOf(savedKeys[then.logicalIndex(visual)]));
        if (c >= 0 && !order.contains(c)) order.append(c);
    }
    for (int visual = 0; visual < order.size(); ++visual)
        header()->moveSection(header()->visualIndex(order[visual]), visual);
}

void ReportView::restoreOldForm(const QStringList& widths, const QStringList& shown) {
    if (widths.size() != defaults_.size() || shown.size() != defaults_.size()) return;
    for (int c = 0; c < defaults_.size(); ++c) {
        const bool show = shown[c] == QLatin1String("1");
        setColumnHidden(c, !show);
        const int width = widths[c].toInt();
        if (show && width > 0) setColumnWidth(c, width);
    }
}

void ReportView::saveLayout() {
    if (!settings_) return;
    // Kept beside the other settings, which write the file a moment after the last change.
    settings_->setValue(layoutKey(objectName(), QStringLiteral("state")), header()->saveState());
    settings_->setValue(layoutKey(objectName(), QStringLiteral("columns")), columnKeys());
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
