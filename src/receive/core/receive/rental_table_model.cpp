#include "receive/rental_table_model.h"

#include "receive/rent_wire.h"
#include "renting/give_back_texts.h"

namespace receive {

namespace {
using kernel::ListColumn;
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

// What every channel's list starts with: columns 0 to 8, the status as wide as `statusWidth` and the
// location titled or only spoken.
QList<RentalColumn> commonColumns(int statusWidth, bool locationTitled) {
    const QString location = QStringLiteral("号码归属地");
    return {
        {{QStringLiteral("序号"), 40}, [](const Rental& r) { return QString::number(r.ordinal); }, false},
        {{QStringLiteral("手机号码"), 108, kCentre, false, true},
         [](const Rental& r) { return r.number; },
         true},
        {locationTitled ? ListColumn{location, 0} : ListColumn{{}, 0, kLeft, false, false, location},
         [](const Rental& r) { return r.location; }, false},
        {{QStringLiteral("验证码"), 90, kCentre, false, true}, [](const Rental& r) { return r.code; }, true},
        {{QStringLiteral("状态"), statusWidth, kCentre},
         [](const Rental& r) { return r.statusText(); },
         false},
        {{QStringLiteral("短信内容"), 235, kLeft, true}, [](const Rental& r) { return r.sms; }, true},
        {{{}, 0, kLeft, false, false, QStringLiteral("取号时间")},
         [](const Rental& r) { return r.watched() ? dateTimeText(r.rentedAt) : QString(); },
         true},
        {{{}, 0, kLeft, false, false, QStringLiteral("项目编号")},
         [](const Rental& r) { return r.projectRef; },
         true},
        {{QStringLiteral("最后回码时间"), 175, kCentre, false, true},
         [](const Rental& r) { return r.lastCodeTime; },
         false},
    };
}
}  // namespace

const QList<RentalColumn>& rentalColumns(int channel) {
    static const QList<RentalColumn> one =
        commonColumns(185, true) +
        QList<RentalColumn>{
            {{QStringLiteral("通道"), 0}, [](const Rental& r) { return r.line; }, false},
            {{QStringLiteral("价格"), 50, kLeft, false, true}, [](const Rental& r) { return r.price; }, true},
        };
    static const QList<RentalColumn> two =
        commonColumns(245, false) +
        QList<RentalColumn>{
            {{QStringLiteral("取号码项目名称"), 0}, [](const Rental& r) { return r.projectName; }, true},
        };
    static const QList<RentalColumn> three =
        two + QList<RentalColumn>{
                  {{QStringLiteral("用户价"), 0}, [](const Rental& r) { return r.price; }, true},
              };
    static const QList<RentalColumn> none;
    switch (channel) {
        case 1:
            return one;
        case 2:
            return two;
        case 3:
            return three;
        default:
            return none;
    }
}

QString rentalCellText(const Rental& rental, int column) {
    const QList<RentalColumn>& columns = rentalColumns(rental.channel);
    return column >= 0 && column < columns.size() ? columns[column].cell(rental) : QString();
}

RentalTableModel::RentalTableModel(RentalList* rentals, int channel, QObject* parent)
    : QAbstractTableModel(parent), rentals_(rentals), columns_(rentalColumns(channel)) {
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
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RentalTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (index.column() >= columns_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return columns_[index.column()].cell(rentals_->at(index.row()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[index.column()].head.align | Qt::AlignVCenter);
    // A row kept after a give-back without an answer says why, wherever the pointer rests on it.
    if (role == Qt::ToolTipRole && rentals_->at(index.row()).state == RentalState::ReleaseFailed)
        return renting::giveBackFailedText(rentals_->at(index.row()).giveBackFailure);
    return {};
}

QVariant RentalTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    return kernel::columnHeaderData(columns_[section].head, section, role);
}

}  // namespace receive
