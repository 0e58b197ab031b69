#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "kernel/platform_access.h"

namespace projects {

// The refusal of a search text typed into any project search box (the catalogue's, the receive and send
// panels', channels 2 and 3): it goes into "&ss=" as typed, so it follows the rule for typed values.
std::optional<QString> searchTextRefusal(const QString& keyword);

// The catalogue and favourites requests, for the receive panels and the send panel alike. The catalogue
// search is "" (no request) for a keyword searchTextRefusal refuses.
enum class ProjectKind { Receive, Send };
QString catalogueUrl(const kernel::PlatformAccess& access, const QString& keyword);
QString favouritesUrl(const kernel::PlatformAccess& access, ProjectKind kind);

// One project as the platform lists it. Values are kept as received; nothing is converted to a number.
struct ProjectRecord {
    QString id;
    QString name;
    QString price;
    QString type;  // catalogue lines only; never shown
    bool favourite = false;
    bool exclusiveJoined = false;
};

// A catalogue answer ("/liebiao_xm/"): project lines joined by CR LF, the last line being the status line
// "已收藏:… 已加入专属:…".
struct CatalogueAnswer {
    QList<ProjectRecord> projects;  // lines with at least four fields, in body order
    int lineCount = 0;              // every line of the body, the status line included
};

CatalogueAnswer parseCatalogue(const QString& body);

// The ids the status line names, as the plain texts the substring rule searches.
QString favouritesText(const QString& body);
QString exclusiveText(const QString& body);

// One record of a favourites answer ("/xiangmu_ysc/"): records end with "#c+", fields split at "#c-".
struct FavouriteRecord {
    QString id;
    QString name;
    QString price;
    QString text;  // the whole record, searched for the exclusive markers
};

// Records with at least three fields, from the last one in the body to the first. `keepName` lets a
// caller leave out projects by name (the receive panel drops send projects, the send panel keeps only
// them); without it every record is kept.
QList<FavouriteRecord> parseFavourites(const QString& body,
                                       const std::function<bool(const QString& name)>& keepName = {});

// The id value of the add-favourite request: id, name and price joined with "#c-".
QString favouriteIdParam(const QString& id, const QString& name, const QString& price);

// The decimal value of a project id, or -1 when the text is not a plain decimal number.
long long projectIdValue(const QString& id);

// Favouriting acts only on real projects: ids of 1000 and above.
bool isFavouritableId(const QString& id);

}  // namespace projects
