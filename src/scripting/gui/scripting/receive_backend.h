#pragma once

#include <QHash>
#include <QPointer>
#include <functional>

#include "scripting/renting_backend.h"

namespace receive {
class Channel1Controller;
class Channel23Controller;
class ListActions;
class RentalList;
}  // namespace receive

namespace scripting {

// The renting a script's order goes through: the three receive channels of the signed-in account. An
// order rents through the renting run of its channel's panel, as the rent button does (its list, its
// journal, its guards; the button reads "停止取号" meanwhile and stops it), with the panel's filters
// unless the order names its own; it gives back none of the numbers listed before it. GUI thread.
class ReceiveBackend : public RentingBackend {
    Q_OBJECT
public:
    struct Channels {
        receive::Channel1Controller* one;
        receive::Channel23Controller* two;
        receive::Channel23Controller* three;
    };
    ReceiveBackend(Channels channels, std::function<QString()> balance, QObject* parent);

    void rent(const ScriptOrder& order, std::function<void(RentOutcome)> done) override;
    QList<RentalView> rentals() const override;
    std::optional<RentalView> rental(const RentalRef& ref) const override;
    QString balance() const override;
    bool giveBack(const RentalRef& ref, bool blacklist) override;

private:
    receive::ListActions* actionsOf(int channel) const;
    receive::RentalList* listOf(int channel) const;
    void follow(int channel, receive::RentalList* list);
    // Channel 1's order from its panel and the script's, or the problem with the script's filters.
    void rentOnChannel1(const ScriptOrder& order, std::function<void(RentOutcome)> done);
    void rentOnChannel23(const ScriptOrder& order, std::function<void(RentOutcome)> done);

    QPointer<receive::Channel1Controller> one_;
    QPointer<receive::Channel23Controller> two_;
    QPointer<receive::Channel23Controller> three_;
    std::function<QString()> balance_;
    QHash<RentalRef, bool> givenBack_;  // answered give-backs about to remove their row: blacklisted or not
};

}  // namespace scripting
