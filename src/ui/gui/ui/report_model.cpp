#include "ui/report_list.h"

// The rows of text behind a report list (declared with the view in report_list.h).
namespace ui {

ReportModel::ReportModel(QList<Column> columns, bool checkable, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), checkable_(checkable) {}

int ReportModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_.size();
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row.cells.value(index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columns_.value(index.column()).align | Qt::AlignVCenter);
        case Qt::CheckStateRole:
            if (checkable_ && index.column() == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        default:
            return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    return kernel::columnHeaderData(columns_[section], section, role);
}

Qt::ItemFlags ReportModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkable_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ReportModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !checkable_ || !index.isValid() || index.row() >= rowCount())
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    rows_[static_cast<size_t>(index.row())].checked = checked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT userToggled(index.row(), checked);
    return true;
}

quint64 ReportModel::appendRow(const QStringList& cells, bool checked) {
    const int at = rowCount();
    beginInsertRows({}, at, at);
    rows_.push_back(Row{nextKey_, cells, checked});
    endInsertRows();
    return nextKey_++;
}

void ReportModel::appendRows(const QList<QStringList>& rows, const QList<bool>& checked) {
    if (rows.isEmpty()) return;
    const int at = rowCount();
    beginInsertRows({}, at, at + rows.size() - 1);
    rows_.reserve(rows_.size() + static_cast<size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) rows_.push_back(Row{nextKey_++, rows[i], checked.value(i)});
    endInsertRows();
}

QString ReportModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount()) return {};
    return rows_[static_cast<size_t>(row)].cells.value(column);
}

void ReportModel::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_.size()) return;
    QStringList& cells = rows_[static_cast<size_t>(row)].cells;
    while (cells.size() <= column) cells.append(QString());
    if (cells[column] == text) return;
    cells[column] = text;
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

bool ReportModel::isChecked(int row) const {
    return row >= 0 && row < rowCount() && rows_[static_cast<size_t>(row)].checked;
}

void ReportModel::setChecked(int row, bool checked) {
    if (row < 0 || row >= rowCount()) return;
    rows_[static_cast<size_t>(row)].checked = checked;
    const QModelIndex i = index(row, 0);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

void ReportModel::removeRowAt(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void ReportModel::clear() {
    if (rows_.empty()) return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

quint64 ReportModel::keyAt(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<size_t>(row)].key : 0;
}

int ReportModel::rowOfKey(quint64 key) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key) return static_cast<int>(i);
    return -1;
}

QStringList ReportModel::columnTexts(int column) const {
    QStringList out;
    out.reserve(rowCount());
    for (const Row& r : rows_) out.append(r.cells.value(column));
    return out;
}

}  // namespace ui
