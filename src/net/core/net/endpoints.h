#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "net/api_url.h"

namespace net {

// Every endpoint the client calls, by what it does. Requests name one of these and take its path and
// service from the catalogue, so a request and the catalogue can never disagree.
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
};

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

// Every endpoint the client calls, one entry per (path, service address) pair.
const QList<Endpoint>& endpointCatalogue();

// The entry of an endpoint.
const Endpoint& endpoint(Api api);

// The entry of a path on a service; nullptr when there is none.
const Endpoint* findEndpoint(const QString& path, Service service);

}  // namespace net
