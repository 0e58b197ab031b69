#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QTimer>
#include <vector>

#include "ui/report_list.h"

namespace ui {

// The role a sorting proxy reads from a record model: numbers compare as numbers, other texts as texts.
inline constexpr int kRecordSortRole = Qt::UserRole + 1;

// Typed records shown as rows of text cells. The list owns the records on the GUI thread; each row keeps
// a stable key, so an action that comes back after a wait finds its row again (or learns it is gone).
// Large fills go in batches, one batch per event-loop turn, so the window keeps painting; clearing drops
// the batches still waiting.
//
// `cellText(record, column, serial)` formats a cell; `serial` is the row's running number in fill order
// (1 for the first row), which stays with the record when a view sorts the rows.
template <typename Record>
class RecordModel : public QAbstractTableModel {
public:
    using CellText = QString (*)(const Record&, int column, int serial);
    static constexpr int kBatchRows = 500;

    RecordModel(QList<Column> columns, CellText cellText, QObject* parent = nullptr)
        : QAbstractTableModel(parent), columns_(std::move(columns)), cellText_(cellText) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role == Qt::DisplayRole || role == kRecordSortRole) {
            const QString text = cell(index.row(), index.column());
            if (role == Qt::DisplayRole) return text;
            bool number = false;
            const double value = text.toDouble(&number);
            return number ? QVariant(value) : QVariant(text);
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(columns_.value(index.column()).align | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
        return kernel::columnHeaderData(columns_[section], section, role);
    }

    const QList<Column>& columns() const { return columns_; }
    QString cell(int row, int column) const {
        if (row < 0 || row >= rowCount()) return {};
        return cellText_(rows_[static_cast<size_t>(row)].record, column, row + 1);
    }
    const Record* recordAt(int row) const {
        return row >= 0 && row < rowCount() ? &rows_[static_cast<size_t>(row)].record : nullptr;
    }
    quint64 keyAt(int row) const {
        return row >= 0 && row < rowCount() ? rows_[static_cast<size_t>(row)].key : 0;
    }
    int rowOfKey(quint64 key) const {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].key == key) return static_cast<int>(i);
        return -1;
    }
    // Records still waiting for their batch.
    bool filling() const { return !pending_.isEmpty(); }

    void clear() {
        pending_.clear();
        ++batchToken_;
        if (rows_.empty()) return;
        beginResetModel();
        rows_.clear();
        endResetModel();
    }
    // Appends after the rows present and after any batch still waiting.
    void append(QList<Record> records) {
        const bool idle = pending_.isEmpty();
        pending_.append(std::move(records));
        if (idle) insertBatch(batchToken_);
    }
    void setRecord(int row, Record record) {
        if (row < 0 || row >= rowCount()) return;
        rows_[static_cast<size_t>(row)].record = std::move(record);
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
    }
    void removeAt(int row) {
        if (row < 0 || row >= rowCount()) return;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }

private:
    void insertBatch(quint64 token) {
        if (token != batchToken_ || pending_.isEmpty()) return;
        const int n = static_cast<int>(std::min<qsizetype>(kBatchRows, pending_.size()));
        const int at = rowCount();
        beginInsertRows({}, at, at + n - 1);
        rows_.reserve(rows_.size() + static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) rows_.push_back(Entry{nextKey_++, std::move(pending_[i])});
        pending_.remove(0, n);
        endInsertRows();
        if (!pending_.isEmpty()) QTimer::singleShot(0, this, [this, token] { insertBatch(token); });
    }

    struct Entry {
        quint64 key;
        Record record;
    };
    QList<Column> columns_;
    CellText cellText_;
    std::vector<Entry> rows_;
    QList<Record> pending_;
    quint64 nextKey_ = 1;
    quint64 batchToken_ = 0;
};

}  // namespace ui
