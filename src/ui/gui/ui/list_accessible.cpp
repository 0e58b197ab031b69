#include "ui/list_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include "ui/report_list.h"

namespace ui {
namespace {

QString titleOf(const QTreeView* view, int column) {
    return view->model() ? view->model()->headerData(column, Qt::Horizontal).toString() : QString();
}

int rowsOf(const QTreeView* view) {
    return view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
}

QAccessibleInterface* tableOf(QTreeView* view) {
    return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

// A child of the list's table: no object of its own, no children.
class TablePart : public QAccessibleInterface {
public:
    explicit TablePart(QTreeView* view) : view_(view) {}

    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return tableOf(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }

protected:
    QPointer<QTreeView> view_;
};

// One header of a shown column.
class HeaderCell : public TablePart {
public:
    HeaderCell(QTreeView* view, int column) : TablePart(view), column_(column) {}

    bool isValid() const override { return view_ && column_ < view_->header()->count(); }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && view_ ? titleOf(view_, column_) : QString();
    }
    QRect rect() const override {
        if (!view_) return {};
        const QHeaderView* header = view_->header();
        const QRect at(header->sectionViewportPosition(column_), 0, header->sectionSize(column_), header->height());
        return QRect(header->viewport()->mapToGlobal(at.topLeft()), at.size());
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (view_ && !view_->isVisible()) s.invisible = true;
        return s;
    }

    int column() const { return column_; }

private:
    int column_;
};

// One cell of a row, as the model holds it now.
class Cell : public TablePart, public QAccessibleTableCellInterface {
public:
    Cell(QTreeView* view, const QModelIndex& index) : TablePart(view), index_(index) {}

    bool isValid() const override { return view_ && index_.isValid(); }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) {
            const QVariant spoken = index_.data(Qt::AccessibleTextRole);
            return spoken.isValid() ? spoken.toString() : index_.data(Qt::DisplayRole).toString();
        }
        if (t == QAccessible::Description) return index_.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect at = view_->visualRect(index_);
        return QRect(view_->viewport()->mapToGlobal(at.topLeft()), at.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = view_->hasFocus() && view_->currentIndex().row() == index_.row();
        if (!view_->isVisible()) s.invisible = true;
        else if (!view_->viewport()->rect().intersects(view_->visualRect(index_))) s.offscreen = true;
        if (index_.flags() & Qt::ItemIsUserCheckable) {
            s.checkable = true;
            s.checked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override {
        return view_ && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* table = tableOf(view_);
        const int at = columnIndex();
        QAccessibleInterface* head = table && at >= 0 ? table->child(at) : nullptr;
        return head ? QList<QAccessibleInterface*>{head} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override {
        return view_ ? static_cast<int>(accessibleColumns(view_).indexOf(index_.column())) : -1;
    }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return tableOf(view_); }

    bool isAt(int row, int column) const { return index_.isValid() && index_.row() == row && index_.column() == column; }

private:
    QPersistentModelIndex index_;
};

// The list itself: children are the shown columns' headers, then the cells of each row.
class ListTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListTable(QTreeView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~ListTable() override { forgetCells(); }

    QTreeView* view() const { return static_cast<QTreeView*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override {
        const int columns = columnCount();
        return columns == 0 ? 0 : columns * (rowCount() + 1);
    }
    QAccessibleInterface* child(int index) const override {
        const QList<int> columns = accessibleColumns(view());
        const int width = static_cast<int>(columns.size());
        if (index < 0 || width == 0) return nullptr;
        const int row = index / width - 1;  // -1: the headers
        if (row >= rowCount()) return nullptr;
        return interfaceAt(row, columns[index % width]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->parent() != this) return -1;
        if (child->role() == QAccessible::ColumnHeader) {
            return static_cast<int>(accessibleColumns(view()).indexOf(static_cast<const HeaderCell*>(child)->column()));
        }
        if (child->role() == QAccessible::Cell) {
            auto* cell = static_cast<const Cell*>(const_cast<QAccessibleInterface*>(child));
            const int column = cell->columnIndex();
            return column < 0 ? -1 : (cell->rowIndex() + 1) * columnCount() + column;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        if (index.isValid() && accessibleColumns(view()).contains(index.column()))
            return interfaceAt(index.row(), index.column());
        const QHeaderView* header = view()->header();
        const int column = header->logicalIndexAt(header->viewport()->mapFromGlobal(QPoint(x, y)));
        if (header->isVisible() && header->rect().contains(header->mapFromGlobal(QPoint(x, y))) &&
            accessibleColumns(view()).contains(column))
            return interfaceAt(-1, column);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        const QList<int> columns = accessibleColumns(view());
        if (!view()->hasFocus() || !current.isValid() || columns.isEmpty()) return nullptr;
        return interfaceAt(current.row(), columns.contains(current.column()) ? current.column() : columns.first());
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const QList<int> columns = accessibleColumns(view());
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns.size()) return nullptr;
        return interfaceAt(row, columns[column]);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        const QList<int> columns = accessibleColumns(view());
        for (int row : selectedRows())
            for (int column : columns) cells.append(interfaceAt(row, column));
        return cells;
    }
    QString columnDescription(int column) const override {
        const QList<int> columns = accessibleColumns(view());
        return column >= 0 && column < columns.size() ? titleOf(view(), columns[column]) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return static_cast<int>(accessibleColumns(view()).size()); }
    int rowCount() const override { return rowsOf(view()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (!view()->selectionModel()) return rows;
        for (const QModelIndex& index : view()->selectionModel()->selectedRows()) rows.append(index.row());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!selection || row < 0 || row >= rowCount() || view()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        const QModelIndex index = view()->model()->index(row, 0, view()->rootIndex());
        const auto mode = view()->selectionMode() == QAbstractItemView::SingleSelection
                              ? QItemSelectionModel::ClearAndSelect
                              : QItemSelectionModel::Select;
        selection->select(index, mode | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!selection || row < 0 || row >= rowCount()) return false;
        selection->select(view()->model()->index(row, 0, view()->rootIndex()),
                          QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Rows came, went or changed: the cells are made afresh as they are asked for.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    static quint64 keyOf(int row, int column) {
        return (quint64(quint32(row + 1)) << 32) | quint32(column);
    }

    // The header (row -1) or the cell at `row`, logical `column`; the one made before while it is still
    // where it was, so the same cell keeps one identity for the screen reader.
    QAccessibleInterface* interfaceAt(int row, int column) const {
        const quint64 key = keyOf(row, column);
        if (auto found = made_.constFind(key); found != made_.constEnd()) {
            QAccessibleInterface* iface = QAccessible::accessibleInterface(found.value());
            if (iface && (row < 0 || static_cast<Cell*>(iface)->isAt(row, column))) return iface;
            if (iface) QAccessible::deleteAccessibleInterface(found.value());
            made_.remove(key);
        }
        QAccessibleInterface* iface = nullptr;
        if (row < 0) {
            iface = new HeaderCell(view(), column);
        } else {
            const QModelIndex index = view()->model()->index(row, column, view()->rootIndex());
            if (!index.isValid()) return nullptr;
            iface = new Cell(view(), index);
        }
        made_.insert(key, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }

    void forgetCells() {
        for (QAccessible::Id id : std::as_const(made_)) QAccessible::deleteAccessibleInterface(id);
        made_.clear();
    }

    mutable QHash<quint64, QAccessible::Id> made_;
};

QAccessibleInterface* listInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(ReportView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<ReportView*>(object);
    return view ? new ListTable(view) : nullptr;
}

}  // namespace

void readListsAsTheyShow() {
    static const bool installed = [] {
        QAccessible::installFactory(listInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QList<int> accessibleColumns(const QTreeView* view) {
    QList<int> columns;
    if (!view || !view->model()) return columns;
    const QHeaderView* header = view->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column) && !titleOf(view, column).isEmpty()) columns.append(column);
    }
    return columns;
}

int accessibleChildOf(const QTreeView* view, const QModelIndex& index) {
    const QList<int> columns = accessibleColumns(view);
    if (columns.isEmpty() || !index.isValid()) return -1;
    const int at = columns.contains(index.column()) ? static_cast<int>(columns.indexOf(index.column())) : 0;
    return (index.row() + 1) * static_cast<int>(columns.size()) + at;
}

}  // namespace ui
