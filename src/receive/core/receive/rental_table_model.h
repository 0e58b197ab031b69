#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

#include "kernel/list_columns.h"
#include "receive/rental_list.h"

namespace receive {

// The columns of the receive lists, in their order. Channel 1 keeps the line name in column 9, channels
// 2 and 3 the project name ("&xmmc=" sends it back); only channels 1 and 3 have column 10 (the price).
namespace rentalColumn {
enum Id : int {
    kIndex = 0,
    kNumber = 1,
    kLocation = 2,
    kCode = 3,
    kStatus = 4,
    kSms = 5,
    kRentedAt = 6,
    kProject = 7,
    kLastCodeTime = 8,
    kNameOrLine = 9,
    kPrice = 10,
};
}  // namespace rentalColumn

using RentalColumn = kernel::RecordColumn<Rental>;

// The columns of the list of channel `channel` (1 to 3; anything else has none).
const QList<RentalColumn>& rentalColumns(int channel);

// The cell text of a record in a column of its channel's list, exactly as the list shows it.
QString rentalCellText(const Rental& rental, int column);

// The list of a receive channel: one row per record of a RentalList, the cells and heads from the
// channel's columns.
class RentalTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RentalTableModel(RentalList* rentals, int channel, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    RentalList* rentals() const { return rentals_; }

private:
    QPointer<RentalList> rentals_;
    const QList<RentalColumn>& columns_;
};

}  // namespace receive
