#include "receive/rental_table_model.h"

#include "receive/rent_wire.h"
#include "renting/give_back_texts.h"

namespace receive {

QString rentalCellText(const Rental& r, int column) {
    namespace col = rentalColumn;
    switch (column) {
        case col::kIndex:
            return QString::number(r.ordinal);
        case col::kNumber:
            return r.number;
        case col::kLocation:
            return r.location;
        case col::kCode:
            return r.code;
        case col::kStatus:
            return r.statusText();
        case col::kSms:
            return r.sms;
        case col::kRentedAt:
            return r.watched() ? dateTimeText(r.rentedAt) : QString();
        case col::kProject:
            return r.projectRef;
        case col::kLastCodeTime:
            return r.lastCodeTime;
        case col::kNameOrLine:
            return r.channel == 1 ? r.line : r.projectName;
        case col::kPrice:
            return r.price;
        default:
            return {};
    }
}

RentalTableModel::RentalTableModel(RentalList* rentals, QList<ColumnHead> heads, QObject* parent)
    : QAbstractTableModel(parent), rentals_(rentals), heads_(std::move(heads)) {
    connect(rentals, &RentalList::aboutToInsert, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(rentals, &RentalList::inserted, this, [this] { endInsertRows(); });
    connect(rentals, &RentalList::aboutToRemove, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(rentals, &RentalList::removed, this, [this] { endRemoveRows(); });
    connect(rentals, &RentalList::aboutToReset, this, [this] { beginResetModel(); });
    connect(rentals, &RentalList::wasReset, this, [this] { endResetModel(); });
    connect(rentals, &RentalList::changed, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

int RentalTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !rentals_ ? 0 : rentals_->count();
}

int RentalTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(heads_.size());
}

QVariant RentalTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return rentalCellText(rentals_->at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(heads_.value(index.column()).align | Qt::AlignVCenter);
    // A row kept after a give-back without an answer says why, wherever the pointer rests on it.
    if (role == Qt::ToolTipRole && rentals_->at(index.row()).state == RentalState::ReleaseFailed)
        return renting::giveBackFailedText(rentals_->at(index.row()).giveBackFailure);
    return {};
}

QVariant RentalTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= heads_.size()) return {};
    if (role == Qt::DisplayRole) return heads_[section].title;
    if (role == Qt::AccessibleTextRole)
        return heads_[section].title.isEmpty() ? heads_[section].spoken : heads_[section].title;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(heads_[section].align | Qt::AlignVCenter);
    return {};
}

}  // namespace receive
