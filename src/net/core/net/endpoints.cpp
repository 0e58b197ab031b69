#include "net/endpoints.h"

namespace net {

const QList<Endpoint>& endpointCatalogue() {
    using S = Service;
    using A = Api;
    static const QList<Endpoint> catalogue = {
        // Account
        {A::SignIn, "/sign/", S::Address82, {}, {}},
        {A::Register,
         "/ZC/",
         S::Address82,
         {"password1", "QQ", "Fullname", "account", "Referee", "problem", "Answer", "type", "ypm"},
         {}},
        {A::ChangePassword, "/xg_mm/", S::Address82, {"w", "p"}, {}},
        {A::ChangeProfile, "/xg_zl/", S::Address82, {"w", "q", "z", "f"}, {}},
        {A::ChangeSecurity, "/xg_aq/", S::Address82, {"w", "xt", "w1"}, {}},
        // Projects
        {A::Catalogue, "/liebiao_xm/", S::Address83, {"lx=1", "ss"}, {}},
        {A::Favourites, "/xiangmu_ysc/", S::Address83, {}, {{"l=1"}}},
        {A::AddFavourite, "/xiangmu_shouchan/", S::Address83, {"id"}, {}},
        {A::RemoveFavourite, "/xiangmu_qxsc/", S::Address83, {"id"}, {}},
        {A::ApplyProject, "/sq_dx/", S::Address83, {"m", "dx", "l=1"}, {{"m", "hm", "l=2"}}},
        {A::CheckProjectName, "/sq_xmmccfpd/", S::Address283, {"m", "dx", "l=1"}, {}},
        // Channel 1 and send-SMS
        {A::Rent,
         "/yh_qh/",
         S::Address81,
         {"id", "operator", "region", "card", "loop", "filer"},
         {{"id", "phone"},
          {"id", "operator", "region", "card", "loop"},
          {"id", "operator", "region", "card", "loop", "phone"}}},
        {A::FetchSms, "/yh_qm/", S::Address38123, {"id", "phone"}, {}},
        {A::Release, "/yh_sf/", S::Address107, {"id", "phone"}, {}},
        {A::Blacklist, "/yh_lh/", S::Address107, {"id", "phone"}, {}},
        // Channel 2
        {A::Channel2Rent,
         "/yh_qh/",
         S::Address1500,
         {"xmmc", "id", "operator", "region", "card", "loop", "filer"},
         {}},
        {A::Channel2Search, "/yh_qh/liebiao_ss/", S::Address1500, {"ss"}, {}},
        {A::Channel2Release, "/yh_sf/", S::Address1500, {"id", "phone"}, {}},
        {A::Channel2Blacklist, "/yh_lh/", S::Address1500, {"id", "phone"}, {}},
        {A::Channel2RentGiven, "/yh_zdqh/", S::Address1500, {"xmmc", "id", "phone"}, {}},
        // Channel 3
        {A::Channel3Search, "/yh_qh/liebiao_zsss/", S::Address1600, {"ss"}, {}},
        {A::Channel3Offers, "/yh_qh/liebiao_zsjz/", S::Address1600, {"zsid"}, {}},
        {A::Channel3Rent,
         "/yh_zsqh/",
         S::Address1600,
         {"yhj", "xmmc", "id", "operator", "region", "card", "loop", "filer"},
         {}},
        {A::Channel3Release, "/yh_zssf/", S::Address1600, {"id", "phone"}, {}},
        {A::Channel3Blacklist, "/yh_zslh/", S::Address1600, {"id", "phone"}, {}},
        {A::Channel3RentGiven, "/yh_zszdqh/", S::Address1600, {"yhj", "xmmc", "id", "phone"}, {}},
        // Docking
        {A::MyDockings, "/yh_zs_lb/", S::Address85, {}, {}},
        {A::PublicDockings, "/yh_zs_gk_lb/", S::Address85, {}, {}},
        {A::JoinDocking, "/yh_zs_jr/", S::Address85, {"d"}, {}},
        {A::DeleteDocking, "/yh_zs_sc/", S::Address85, {"d"}, {}},
        {A::ToggleDocking, "/yh_zs_fhzt/", S::Address85, {"d"}, {}},
        // Finance and records
        {A::Balances, "/yh_gx/", S::Address85, {}, {}},
        {A::AutoConversion, "/zdtk/", S::Address85, {"lx"}, {{"z=1"}}},
        {A::Recharge, "/km/", S::Address6581, {"k"}, {}},
        {A::Withdraw, "/tj/", S::Address38123b, {"j", "i"}, {}},
        {A::SmsRecords, "/yh_mx/", S::Address130, {}, {{"y"}}},
        {A::SmsRecordSearch, "/yh_mx_s/", S::Address130, {"n"}, {{"n", "y"}}},
        {A::ReferralRecords, "/tj_mx/", S::Address130, {}, {{"y"}}},
        {A::ReferralRecordSearch, "/tj_mx_s/", S::Address130, {"n"}, {{"n", "y"}}},
        {A::RechargeRecords, "/cz_mx/", S::Address130, {}, {}},
        {A::WithdrawalRecords, "/tx_mx/", S::Address288, {}, {}},
        // Send-SMS
        {A::SubmitSms, "/fdx_tj/", S::Address1780, {"id", "send", "phone", "content"}, {}},
    };
    return catalogue;
}

const Endpoint& endpoint(Api api) {
    // The catalogue lists the endpoints in the order of Api.
    return endpointCatalogue().at(static_cast<qsizetype>(api));
}

const Endpoint* findEndpoint(const QString& path, Service service) {
    for (const Endpoint& endpoint : endpointCatalogue()) {
        if (endpoint.path == path && endpoint.service == service) return &endpoint;
    }
    return nullptr;
}

}  // namespace net
