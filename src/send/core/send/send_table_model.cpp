#include "send/send_table_model.h"

#include "kernel/date_time_text.h"
#include "renting/give_back_texts.h"
#include "send/send_list.h"

namespace sending {
namespace {
const QString kTitles[sendColumn::kCount] = {
    QStringLiteral("序号"), QStringLiteral("手机号码"), {}, {},
    QStringLiteral("状态"), QStringLiteral("短信内容"), {}, QStringLiteral("发送状态")};
// What a screen reader calls each column, the untitled ones included.
const QString kSpokenTitles[sendColumn::kCount] = {
    QStringLiteral("序号"), QStringLiteral("手机号码"), QStringLiteral("号码归属地"), QStringLiteral("空白列"),
    QStringLiteral("状态"), QStringLiteral("短信内容"), QStringLiteral("取号时间"), QStringLiteral("发送状态")};
}

SendTableModel::SendTableModel(SendList* list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
    connect(list, &SendList::aboutToInsert, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(list, &SendList::inserted, this, [this] { endInsertRows(); });
    connect(list, &SendList::aboutToRemove, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(list, &SendList::removed, this, [this] { endRemoveRows(); });
    connect(list, &SendList::changed, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, sendColumn::kCount - 1)); });
}

int SendTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_->count();
}

int SendTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sendColumn::kCount;
}

QString SendTableModel::cell(int row, int column) const {
    if (row < 0 || row >= list_->count()) return {};
    const SendRecord& r = list_->at(row);
    switch (column) {
        case sendColumn::kSerial:
            return r.serial;
        case sendColumn::kPhone:
            return r.phone;
        case sendColumn::kLocation:
            return QStringLiteral("未知");
        case sendColumn::kState:
            return stateCell(r);
        case sendColumn::kResult:
            return r.result;
        case sendColumn::kRentedAt:
            return r.rentedAt.isValid() ? kernel::dateTimeText(r.rentedAt) : QString();
        case sendColumn::kSendStatus:
            return r.sendStatus;
        default:
            return {};
    }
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
    if (orientation != Qt::Horizontal || section < 0 || section >= sendColumn::kCount) return {};
    if (role == Qt::DisplayRole) return kTitles[section];
    if (role == Qt::AccessibleTextRole) return kSpokenTitles[section];
    return {};
}

}  // namespace sending
