#include "projects/project_wire.h"

#include "net/text_routines.h"
#include "net/typed_text.h"

namespace projects {

std::optional<QString> searchTextRefusal(const QString& keyword) {
    return net::typedTextRefusal({{QStringLiteral("搜索内容"), keyword, net::TypedKind::Value}});
}

QString catalogueUrl(const kernel::PlatformAccess& access, const QString& keyword) {
    if (searchTextRefusal(keyword)) return {};
    return access.url(net::Api::Catalogue,
                      {{QStringLiteral("lx"), QStringLiteral("1")}, {QStringLiteral("ss"), keyword}});
}

QString favouritesUrl(const kernel::PlatformAccess& access, ProjectKind kind) {
    if (kind == ProjectKind::Send) return access.url(net::Api::Favourites, {{QStringLiteral("l"), QStringLiteral("1")}});
    return access.url(net::Api::Favourites);
}

namespace {
const QString kFieldSep = QStringLiteral("#c-");
const QString kRecordEnd = QStringLiteral("#c+");
const QString kLineEnd = QStringLiteral("\r\n");
const QString kFavouritesMarker = QStringLiteral("已收藏:");
const QString kExclusiveMarker = QStringLiteral("已加入专属:");

// The substring rule of the status line. An empty id would be "found" in any text, so it never counts.
bool namedIn(const QString& ids, const QString& id) {
    return !id.isEmpty() && ids.contains(id);
}
}  // namespace

QString favouritesText(const QString& body) {
    return net::textBetween(body, kFavouritesMarker, kExclusiveMarker, 1, true);
}

QString exclusiveText(const QString& body) {
    return net::textAfterLast(body, kExclusiveMarker);
}

CatalogueAnswer parseCatalogue(const QString& body) {
    CatalogueAnswer answer;
    if (body.isEmpty()) return answer;
    const QStringList lines = body.split(kLineEnd, Qt::KeepEmptyParts);
    answer.lineCount = static_cast<int>(lines.size());
    const QString favourites = favouritesText(body);
    const QString exclusive = exclusiveText(body);
    answer.projects.reserve(lines.size());
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {  // the last line is the status line
        const QStringList fields = net::splitFields(lines[i], kFieldSep);
        if (fields.size() < 4) continue;
        ProjectRecord p;
        p.id = fields[0];
        p.name = fields[1];
        p.price = fields[2];
        p.type = fields[3];
        p.favourite = namedIn(favourites, p.id);
        p.exclusiveJoined = namedIn(exclusive, p.id);
        answer.projects.append(std::move(p));
    }
    return answer;
}

QList<FavouriteRecord> parseFavourites(const QString& body,
                                       const std::function<bool(const QString&)>& keepName) {
    QList<FavouriteRecord> out;
    const QStringList records = net::splitFields(body, kRecordEnd);
    for (auto it = records.crbegin(); it != records.crend(); ++it) {
        const QStringList fields = net::splitFields(*it, kFieldSep);
        if (fields.size() < 3) continue;
        if (keepName && !keepName(fields[1])) continue;
        out.append(FavouriteRecord{fields[0], fields[1], fields[2], *it});
    }
    return out;
}

QString favouriteIdParam(const QString& id, const QString& name, const QString& price) {
    return id + kFieldSep + name + kFieldSep + price;
}

long long projectIdValue(const QString& id) {
    if (id.isEmpty() || id.size() > 18) return -1;
    long long value = 0;
    for (QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool isFavouritableId(const QString& id) {
    return projectIdValue(id) >= 1000;
}

}  // namespace projects
