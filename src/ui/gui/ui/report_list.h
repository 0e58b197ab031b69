#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTreeView>
#include <vector>

#include "kernel/list_columns.h"

namespace kernel {
class ClientSettings;
}  // namespace kernel

namespace ui {

// A column as a list's model describes it (see kernel/list_columns.h).
using Column = kernel::ListColumn;
using kernel::spokenTitle;

// Rows of text cells plus an optional check box. Each row carries a stable key, so a worker that comes
// back to a row finds it again even after rows above it were removed.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ReportModel(QList<Column> columns, bool checkable, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const QList<Column>& columns() const { return columns_; }

    quint64 appendRow(const QStringList& cells, bool checked = false);
    // One insertion for many rows, so large lists fill without a stall.
    void appendRows(const QList<QStringList>& rows, const QList<bool>& checked = {});
    QString cell(int row, int column) const;  // "" for a row or column that does not exist
    void setCell(int row, int column, const QString& text);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);  // from code: no userToggled signal
    void removeRowAt(int row);
    void clear();
    quint64 keyAt(int row) const;     // 0 for no row
    int rowOfKey(quint64 key) const;  // -1 when the row is gone
    QStringList columnTexts(int column) const;

Q_SIGNALS:
    // The user ticked or cleared a row's check box.
    void userToggled(int row, bool checked);

private:
    struct Row {
        quint64 key;
        QStringList cells;
        bool checked;
    };
    QList<Column> columns_;
    bool checkable_;
    std::vector<Row> rows_;
    quint64 nextKey_ = 1;
};

class ReportView : public QTreeView {
    Q_OBJECT
public:
    // A list of rows of text with these columns, in its own ReportModel.
    ReportView(const QString& objectName, QList<Column> columns, bool checkable, QWidget* parent = nullptr);
    // A view of a model of the caller's (typed rows, or none yet); reportModel() is then null. The columns
    // are the model's: its headerData gives each one's title and the layout roles of kernel::columnRole.
    explicit ReportView(const QString& objectName, QAbstractItemModel* model = nullptr,
                        QWidget* parent = nullptr);
    // The list's own rows of text; null for a view of a model of the caller's.
    ReportModel* reportModel() const { return model_; }
    // The columns of the model shown, as its headerData describes them.
    const QList<Column>& columns() const { return defaults_; }
    // Shows `model` with its columns: the model's default layout, then what the user's settings keep.
    void setModel(QAbstractItemModel* model) override;
    // The text the list shows in a cell; "" for a row or column that does not exist.
    QString cellText(int row, int column) const;
    int selectedRow() const;  // -1 when none
    // The list keeps room for the header and `rows` rows however small its window gets.
    void keepRowsVisible(int rows);
    // Keeps the user's column widths, order and shown columns in `settings` (under the list's object
    // name, as the header's state) and applies what was kept. Until then, and for columns never changed,
    // the model's defaults hold; a column the list gained or lost since leaves the others as the user had
    // them.
    void rememberLayoutIn(kernel::ClientSettings* settings);
    // Ctrl+C copies this column of the current row (a number list: the number); without one it copies
    // the current row's shown cells, separated by tabs.
    void setCopyColumn(int column) { copyColumn_ = column; }
    // What Ctrl+C puts on the clipboard now ("" with no current row).
    QString copyText() const;

Q_SIGNALS:
    // The user asks for the list's pop-up menu: a right click (the row under the pointer, which becomes
    // current; -1 below the last row, which leaves no row current), or the Menu key or Shift+F10 (the
    // current row, the menu at that row). `row` is a row of the view's model.
    void menuRequested(int row, const QPoint& globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    // The accessibility events name the cell as the list's accessible table counts them (ui/list_accessible.h).
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void setUp(const QString& objectName, QAbstractItemModel* model);
    // The model's columns and their default layout, then what the settings keep.
    void applyColumns();
    // The header's menu: one tick per titled column, shown or hidden.
    void showColumnMenu(const QPoint& pos);
    void setColumnShown(int column, bool shown);
    void restoreLayout();
    // The header state saved for `savedKeys` onto the columns of now, matched by their names.
    void restoreMatching(const QByteArray& state, const QStringList& savedKeys);
    // The widths and shown flags an earlier version kept, when its columns were these ones.
    void restoreOldForm(const QStringList& widths, const QStringList& shown);
    QStringList columnKeys() const;
    // Widens the shown "fit" columns to their title and content.
    void fitColumns();
    // The same for rows `first`..`last` of the top level only: a changed or added row measures itself,
    // not every row again, and only the cells whose text changed since they were last measured.
    void fitColumnsToRows(int first, int last);
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void saveLayout();
    void requestMenuAtCurrentRow();

    QList<Column> defaults_;
    int copyColumn_ = -1;
    QElapsedTimer menuKeyHandled_;  // the menu the Menu key opened; its platform twin is dropped
    QPointer<kernel::ClientSettings> settings_;
    bool applying_ = false;  // columns are being set from defaults or memory: nothing to remember
    // By fit column and row, a digest of the text last measured there (0: not measured). Rows that come
    // or go shift the rows: then every cell is measured afresh.
    std::vector<std::vector<size_t>> measured_;

    ReportModel* model_ = nullptr;
};

}  // namespace ui
