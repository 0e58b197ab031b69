#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "kernel/list_columns.h"
#include "projects/project_wire.h"

namespace projects {

// Texts of the project list and of the receive panel's favourites combo.
inline const QString kExclusiveJoinedText = QStringLiteral("您已加入专属对接");
inline const QString kNoReceiveFavouritesItem =
    QStringLiteral("您未收藏[短信项目]，可通过关键字或项目ID进行搜索。");
inline const QString kNoSearchResultItem = QStringLiteral("未搜索到相关项目");

// Columns of 超级列表框_项目列表_收短信.
namespace projectColumn {
constexpr int kId = 0, kName = 1, kPrice = 2, kType = 3;
}
// Their heads and default layout, in that order (the rows below fill them).
const QList<kernel::ListColumn>& projectColumns();

// One row of the project list: its four cells and its tick.
struct ProjectListRow {
    QStringList cells;
    bool checked = false;
};

// The catalogue's projects as list rows, in body order; the tick shows the favourite.
QList<ProjectListRow> catalogueRows(const CatalogueAnswer& answer);
// The favourites view: every record ticked; "专属项目" records show "*" as price.
QList<ProjectListRow> favouriteRows(const QString& favouritesBody);

// "[" id "]" name " - {价格}：" price
QString projectItemText(const QString& id, const QString& name, const QString& price);

// The receive combo after a favourites reload: spaces removed, send projects left out, the exclusive form
// for records holding "专属", the placeholder when nothing is left.
QStringList receiveFavouriteItems(const QString& favouritesBody);
// The receive combo after a keyword search of the catalogue; "未搜索到相关项目" when nothing fits.
QStringList receiveSearchItems(const QString& catalogueBody);

// The project id of a combo item: the text between the first "[" and the following "]". The placeholder
// items name no project and give "".
QString projectIdOfItem(const QString& itemText);

// The item to select after a reload: the one naming the same project as `chosenItem` (the selection
// before the reload, whatever its price reads now), else the first.
int itemKeepingChoice(const QStringList& items, const QString& chosenItem);

}  // namespace projects
