#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "net/api_url.h"

namespace renting {

// The filter controls of a receive panel as the user left them.
struct FilterChoice {
    int operatorIndex = 0;
    QString operatorText;
    QString regionText;
    int cardIndex = 0;
    QString cardText;
    QStringList tickedSegments;  // in the check-list's order
};

// The request values: "" for "默认", else the index (operator, card) or the name (region); the segments
// each followed by "|".
struct RentFilters {
    QString operatorValue;
    QString region;
    QString card;
    QString excludedSegments;
};
RentFilters rentFilters(const FilterChoice& choice);

// The pairs of the rent request after the credentials, in their order on the wire.
QList<net::ApiParam> rentParams(const QString& projectId, const RentFilters& filters,
                                const QString& loopMode);

}  // namespace renting
