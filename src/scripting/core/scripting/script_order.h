#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// What a script asks of Rent, read and checked before anything is rented.
namespace scripting {

// The most numbers one Rent call takes, as one click of a rent button.
inline constexpr int kMostRentsPerCall = 100;

struct ScriptOrder {
    QString project;  // channel 1: the project id; channels 2 and 3: the project or offer chosen in the panel
    int count = 1;
    int channel = 1;  // 1 to 3
    // A filter of the panel, by the text of its item; "" leaves the panel's choice.
    QString operatorName;
    QString region;
    QString card;
};

// The order, or the message that says why it cannot be taken (BadArgument).
struct OrderReading {
    std::optional<ScriptOrder> order;
    QString problem;
};
// Options: "channel" (an unsigned integer, 1 to 3), "operator", "region", "card" (strings). Any other
// key is refused, so a misspelt option never rents with the panel's filter in its place.
OrderReading readScriptOrder(const QString& project, uint count, const QVariantMap& options);

// The position of the item `wanted` among a filter's `items` ("" keeps `current`), or the message naming
// the filter and the items it offers.
struct FilterPick {
    int index = -1;
    QString problem;
};
FilterPick pickFilter(const QString& caption, const QString& wanted, const QStringList& items, int current);

}  // namespace scripting
