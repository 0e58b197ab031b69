#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>

#include "net/api_url.h"

namespace net {

// Every endpoint the client calls, by what it does. Requests name one of these and take its path and
// service from the catalogue, so a request and the catalogue can never disagree. The catalogue finds an
// entry by this key, so neither list has to follow the other's order.
enum class Api {
    SignIn,
    Register,
    ChangePassword,
    ChangeProfile,
    ChangeSecurity,
    Catalogue,
    Favourites,
    AddFavourite,
    RemoveFavourite,
    ApplyProject,
    CheckProjectName,
    Rent,
    FetchSms,
    Release,
    Blacklist,
    Channel2Rent,
    Channel2Search,
    Channel2Release,
    Channel2Blacklist,
    Channel2RentGiven,
    Channel3Search,
    Channel3Offers,
    Channel3Rent,
    Channel3Release,
    Channel3Blacklist,
    Channel3RentGiven,
    MyDockings,
    PublicDockings,
    JoinDocking,
    DeleteDocking,
    ToggleDocking,
    Balances,
    AutoConversion,
    Recharge,
    Withdraw,
    SmsRecords,
    SmsRecordSearch,
    ReferralRecords,
    ReferralRecordSearch,
    RechargeRecords,
    WithdrawalRecords,
    SubmitSms,
    Count  // not an endpoint: how many there are (new endpoints go above)
};
inline constexpr std::size_t kApiCount = static_cast<std::size_t>(Api::Count);

// One endpoint of the platform API. `params` are the keys after "&password=" in the order sent; an entry
// "key=value" is a constant. Where an endpoint is called in more than one form, `params` is the first
// form and `otherForms` holds the rest.
struct Endpoint {
    Api api;
    QString path;
    Service service;
    QStringList params;
    QList<QStringList> otherForms;
};

// Every endpoint the client calls, one entry per (path, service address) pair, in the order of Api.
const QList<Endpoint>& endpointCatalogue();

// The entry of an endpoint, found by its key.
const Endpoint& endpoint(Api api);

// What is wrong with a catalogue's keys: an Api without an entry or with two, an entry on a service the
// service table lacks, or one keyed Api::Count. `api` names the first such endpoint.
struct CatalogueFault {
    enum Kind { None, Missing, Doubled, UnknownService, NotAnEndpoint } kind = None;
    Api api = Api::Count;
    constexpr bool operator==(const CatalogueFault&) const = default;
};

// Checks entries (anything with `api` and `service`) at compile time or run time: every Api has exactly
// one entry, and every entry's service is in the table.
template <typename Entries>
constexpr CatalogueFault catalogueFault(const Entries& entries) {
    std::size_t seen[kApiCount] = {};
    for (const auto& e : entries) {
        const auto key = static_cast<std::size_t>(e.api);
        if (key >= kApiCount) return {CatalogueFault::NotAnEndpoint, e.api};
        if (!isKnownService(e.service)) return {CatalogueFault::UnknownService, e.api};
        if (++seen[key] > 1) return {CatalogueFault::Doubled, e.api};
    }
    for (std::size_t key = 0; key < kApiCount; ++key)
        if (seen[key] == 0) return {CatalogueFault::Missing, static_cast<Api>(key)};
    return {};
}

// The entry of a path on a service; nullptr when there is none.
const Endpoint* findEndpoint(const QString& path, Service service);

}  // namespace net
