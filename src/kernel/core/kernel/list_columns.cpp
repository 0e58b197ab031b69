#include "kernel/list_columns.h"

namespace kernel {

QString spokenTitle(const ListColumn& column, int section) {
    if (!column.title.trimmed().isEmpty()) return column.title.trimmed();
    if (!column.spoken.isEmpty()) return column.spoken;
    return QStringLiteral("第%1列").arg(section + 1);
}

QVariant columnHeaderData(const ListColumn& column, int section, int role) {
    switch (role) {
        case Qt::DisplayRole:
            return column.title;
        case Qt::AccessibleTextRole:
            return spokenTitle(column, section);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.align | Qt::AlignVCenter);
        case columnRole::kWidth:
            return column.width;
        case columnRole::kStretch:
            return column.stretch;
        case columnRole::kFit:
            return column.fit;
        default:
            return {};
    }
}

}  // namespace kernel
