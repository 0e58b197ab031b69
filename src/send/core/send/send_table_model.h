#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "kernel/list_columns.h"

namespace sending {

class SendList;
struct SendRecord;

// Columns of the send list 超级列表框_发码_列表框, in their order.
namespace sendColumn {
enum Id : int {
    kSerial = 0,
    kPhone = 1,
    kLocation = 2,
    kSpare = 3,  // one pixel wide, nothing in it
    kState = 4,
    kResult = 5,
    kRentedAt = 6,
    kSendStatus = 7,
    kCount = 8,
};
}  // namespace sendColumn

using SendColumn = kernel::RecordColumn<SendRecord>;
const QList<SendColumn>& sendColumns();

// Shows a SendList: the eight cells of each row and its tick (drawn in the first column; rows are ticked
// through the list's rules, never by the view).
class SendTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SendTableModel(SendList* list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell, as shown.
    QString cell(int row, int column) const;

private:
    SendList* list_;
};

}  // namespace sending
