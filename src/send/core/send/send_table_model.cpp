#include "send/send_table_model.h"

#include "kernel/date_time_text.h"
#include "renting/give_back_texts.h"
#include "send/send_list.h"

namespace sending {
namespace {
using kernel::ListColumn;
// The untitled columns are named for screen readers all the same.
ListColumn untitled(const QString& spoken, int width) {
    return {{}, width, Qt::AlignLeft, false, false, spoken};
}
}  // namespace

const QList<SendColumn>& sendColumns() {
    static const QList<SendColumn> columns{
        {{QStringLiteral("序号"), 50}, [](const SendRecord& r) { return r.serial; }, false},
        {{QStringLiteral("手机号码"), 108}, [](const SendRecord& r) { return r.phone; }, true},
        {untitled(QStringLiteral("号码归属地"), 0), [](const SendRecord&) { return QStringLiteral("未知"); },
         false},
        {untitled(QStringLiteral("空白列"), 1), [](const SendRecord&) { return QString(); }, false},
        {{QStringLiteral("状态"), 120}, [](const SendRecord& r) { return stateCell(r); }, false},
        {{QStringLiteral("短信内容"), 280}, [](const SendRecord& r) { return r.result; }, false},
        {untitled(QStringLiteral("取号时间"), 0),
         [](const SendRecord& r) {
             return r.rentedAt.isValid() ? kernel::dateTimeText(r.rentedAt) : QString();
         },
         true},
        {{QStringLiteral("发送状态"), 230}, [](const SendRecord& r) { return r.sendStatus; }, false},
    };
    return columns;
}

SendTableModel::SendTableModel(SendList* list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
    connect(list, &SendList::aboutToInsert, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(list, &SendList::inserted, this, [this] { endInsertRows(); });
    connect(list, &SendList::aboutToRemove, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(list, &SendList::removed, this, [this] { endRemoveRows(); });
    connect(list, &SendList::changed, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

int SendTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_->count();
}

int SendTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sendColumns().size());
}

QString SendTableModel::cell(int row, int column) const {
    if (row < 0 || row >= list_->count() || column < 0 || column >= sendColumns().size()) return {};
    return sendColumns()[column].cell(list_->at(row));
}

QVariant SendTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return cell(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == sendColumn::kSerial)
        return list_->at(index.row()).ticked ? Qt::Checked : Qt::Unchecked;
    // A row kept after a give-back without an answer says why, wherever the pointer rests on it.
    if (role == Qt::ToolTipRole && list_->at(index.row()).state == SendState::ReleaseFailed)
        return renting::giveBackFailedText(list_->at(index.row()).giveBackFailure);
    return {};
}

QVariant SendTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= sendColumns().size()) return {};
    return kernel::columnHeaderData(sendColumns()[section].head, section, role);
}

}  // namespace sending
