#include "projects/project_items.h"

#include "net/text_routines.h"

namespace projects {
namespace {
const QString kPriceLead = QStringLiteral(" - {价格}：");
const QString kExclusivePriceLead = QStringLiteral(" - ");
const QString kExclusiveListMarker = QStringLiteral("专属项目");
const QString kExclusiveComboMarker = QStringLiteral("专属");
const QString kSendMarker = QStringLiteral("发送");

bool isReceiveProjectName(const QString& name) {
    return !name.contains(kSendMarker);
}
}  // namespace

const QList<kernel::ListColumn>& projectColumns() {
    static const QList<kernel::ListColumn> columns{{QStringLiteral("项目ID"), 70},
                                                   {QStringLiteral("名称"), 320},
                                                   {QStringLiteral("价格"), 130},
                                                   {QStringLiteral("类型"), 275}};
    return columns;
}

QList<ProjectListRow> catalogueRows(const CatalogueAnswer& answer) {
    QList<ProjectListRow> rows;
    rows.reserve(answer.projects.size());
    for (const ProjectRecord& p : answer.projects) {
        rows.append(
            {{p.id, p.name, p.price, p.exclusiveJoined ? kExclusiveJoinedText : QString()}, p.favourite});
    }
    return rows;
}

QList<ProjectListRow> favouriteRows(const QString& favouritesBody) {
    QList<ProjectListRow> rows;
    for (const FavouriteRecord& r : parseFavourites(favouritesBody)) {
        const bool exclusive = r.text.contains(kExclusiveListMarker);
        rows.append({{r.id, r.name, exclusive ? QStringLiteral("*") : r.price,
                      exclusive ? kExclusiveJoinedText : QString()},
                     true});
    }
    return rows;
}

QString projectItemText(const QString& id, const QString& name, const QString& price) {
    return QLatin1Char('[') + id + QLatin1Char(']') + name + kPriceLead + price;
}

QStringList receiveFavouriteItems(const QString& favouritesBody) {
    QStringList items;
    for (const FavouriteRecord& r :
         parseFavourites(net::removeSpaces(favouritesBody), isReceiveProjectName)) {
        if (r.text.contains(kExclusiveComboMarker))
            items.append(QLatin1Char('[') + r.id + QLatin1Char(']') + r.name + kExclusivePriceLead + r.price);
        else
            items.append(projectItemText(r.id, r.name, r.price));
    }
    if (items.isEmpty()) items.append(kNoReceiveFavouritesItem);
    return items;
}

QStringList receiveSearchItems(const QString& catalogueBody) {
    QStringList items;
    const QStringList lines = net::removeSpaces(catalogueBody).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {  // the status line too: it is skipped by its marker
        if (line.contains(QStringLiteral("已收藏"))) continue;
        const QStringList fields = net::splitFields(line, QStringLiteral("#c-"));
        if (fields.size() < 4 || !isReceiveProjectName(fields[1])) continue;
        items.append(projectItemText(fields[0], fields[1], fields[2]));
    }
    if (items.isEmpty()) items.append(kNoSearchResultItem);
    return items;
}

QString projectIdOfItem(const QString& itemText) {
    if (itemText.startsWith(QStringLiteral("您未收藏")) || itemText == kNoSearchResultItem) return {};
    return net::textBetween(itemText, QStringLiteral("["), QStringLiteral("]"));
}

int itemKeepingChoice(const QStringList& items, const QString& chosenItem) {
    const QString id = projectIdOfItem(chosenItem);
    if (id.isEmpty()) return 0;
    for (int i = 0; i < items.size(); ++i)
        if (projectIdOfItem(items[i]) == id) return i;
    return 0;
}

}  // namespace projects
