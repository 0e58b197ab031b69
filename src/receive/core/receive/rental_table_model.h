#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

#include "receive/rental_list.h"

namespace receive {

// Column positions of the receive lists. Channel 1 keeps the line name in column 9; channels 2 and 3
// the project name; only channels 1 and 3 have column 10 (price).
namespace rentalColumn {
constexpr int kIndex = 0, kNumber = 1, kLocation = 2, kCode = 3, kStatus = 4, kSms = 5, kRentedAt = 6,
              kProject = 7, kLastCodeTime = 8, kNameOrLine = 9, kPrice = 10;
}

struct ColumnHead {
    QString title;
    Qt::Alignment align = Qt::AlignLeft;
    QString spoken = {};  // what a screen reader calls the column, read when the title is empty
};

// The cell text of a record in a column, exactly as the list shows it.
QString rentalCellText(const Rental& rental, int column);

// A report-list model over a RentalList: one row per record, the cells formatted from its fields.
class RentalTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RentalTableModel(RentalList* rentals, QList<ColumnHead> heads, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    RentalList* rentals() const { return rentals_; }

private:
    QPointer<RentalList> rentals_;
    QList<ColumnHead> heads_;
};

}  // namespace receive
