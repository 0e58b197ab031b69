#include "renting/rent_filters.h"

namespace renting {
namespace {
const QString kDefault = QStringLiteral("默认");
}

RentFilters rentFilters(const FilterChoice& choice) {
    RentFilters f;
    if (choice.operatorIndex >= 0 && choice.operatorText != kDefault)
        f.operatorValue = QString::number(choice.operatorIndex);
    if (choice.regionText != kDefault) f.region = choice.regionText;
    if (choice.cardIndex >= 0 && choice.cardText != kDefault) f.card = QString::number(choice.cardIndex);
    for (const QString& segment : choice.tickedSegments) f.excludedSegments += segment + QStringLiteral("|");
    return f;
}

QList<net::ApiParam> rentParams(const QString& projectId, const RentFilters& filters,
                                const QString& loopMode) {
    return {{QStringLiteral("id"), projectId},          {QStringLiteral("operator"), filters.operatorValue},
            {QStringLiteral("region"), filters.region}, {QStringLiteral("card"), filters.card},
            {QStringLiteral("loop"), loopMode},         {QStringLiteral("filer"), filters.excludedSegments}};
}

}  // namespace renting
