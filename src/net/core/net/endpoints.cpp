#include "net/endpoints.h"

#include <string_view>

namespace net {

namespace {

// One endpoint as written down: its key, path, service, and the keys of its forms. `forms` lists the
// keys of each form separated by ",", the forms separated by "|"; the first form may be empty.
struct Entry {
    Api api;
    std::string_view path;
    Service service;
    std::string_view forms;
};

using S = Service;
using A = Api;

// Any order: each entry is found by its key.
constexpr Entry kEntries[] = {
    // Account
    {A::SignIn, "/sign/", S::Address82, ""},
    {A::Register, "/ZC/", S::Address82, "password1,QQ,Fullname,account,Referee,problem,Answer,type,ypm"},
    {A::ChangePassword, "/xg_mm/", S::Address82, "w,p"},
    {A::ChangeProfile, "/xg_zl/", S::Address82, "w,q,z,f"},
    {A::ChangeSecurity, "/xg_aq/", S::Address82, "w,xt,w1"},
    // Projects
    {A::Catalogue, "/liebiao_xm/", S::Address83, "lx=1,ss"},
    {A::Favourites, "/xiangmu_ysc/", S::Address83, "|l=1"},
    {A::AddFavourite, "/xiangmu_shouchan/", S::Address83, "id"},
    {A::RemoveFavourite, "/xiangmu_qxsc/", S::Address83, "id"},
    {A::ApplyProject, "/sq_dx/", S::Address83, "m,dx,l=1|m,hm,l=2"},
    {A::CheckProjectName, "/sq_xmmccfpd/", S::Address283, "m,dx,l=1"},
    // Channel 1 and send-SMS
    {A::Rent, "/yh_qh/", S::Address81,
     "id,operator,region,card,loop,filer|id,phone|id,operator,region,card,loop|"
     "id,operator,region,card,loop,phone"},
    {A::FetchSms, "/yh_qm/", S::Address38123, "id,phone"},
    {A::Release, "/yh_sf/", S::Address107, "id,phone"},
    {A::Blacklist, "/yh_lh/", S::Address107, "id,phone"},
    // Channel 2
    {A::Channel2Rent, "/yh_qh/", S::Address1500, "xmmc,id,operator,region,card,loop,filer"},
    {A::Channel2Search, "/yh_qh/liebiao_ss/", S::Address1500, "ss"},
    {A::Channel2Release, "/yh_sf/", S::Address1500, "id,phone"},
    {A::Channel2Blacklist, "/yh_lh/", S::Address1500, "id,phone"},
    {A::Channel2RentGiven, "/yh_zdqh/", S::Address1500, "xmmc,id,phone"},
    // Channel 3
    {A::Channel3Search, "/yh_qh/liebiao_zsss/", S::Address1600, "ss"},
    {A::Channel3Offers, "/yh_qh/liebiao_zsjz/", S::Address1600, "zsid"},
    {A::Channel3Rent, "/yh_zsqh/", S::Address1600, "yhj,xmmc,id,operator,region,card,loop,filer"},
    {A::Channel3Release, "/yh_zssf/", S::Address1600, "id,phone"},
    {A::Channel3Blacklist, "/yh_zslh/", S::Address1600, "id,phone"},
    {A::Channel3RentGiven, "/yh_zszdqh/", S::Address1600, "yhj,xmmc,id,phone"},
    // Docking
    {A::MyDockings, "/yh_zs_lb/", S::Address85, ""},
    {A::PublicDockings, "/yh_zs_gk_lb/", S::Address85, ""},
    {A::JoinDocking, "/yh_zs_jr/", S::Address85, "d"},
    {A::DeleteDocking, "/yh_zs_sc/", S::Address85, "d"},
    {A::ToggleDocking, "/yh_zs_fhzt/", S::Address85, "d"},
    // Finance and records
    {A::Balances, "/yh_gx/", S::Address85, ""},
    {A::AutoConversion, "/zdtk/", S::Address85, "lx|z=1"},
    {A::Recharge, "/km/", S::Address6581, "k"},
    {A::Withdraw, "/tj/", S::Address38123b, "j,i"},
    {A::SmsRecords, "/yh_mx/", S::Address130, "|y"},
    {A::SmsRecordSearch, "/yh_mx_s/", S::Address130, "n|n,y"},
    {A::ReferralRecords, "/tj_mx/", S::Address130, "|y"},
    {A::ReferralRecordSearch, "/tj_mx_s/", S::Address130, "n|n,y"},
    {A::RechargeRecords, "/cz_mx/", S::Address130, ""},
    {A::WithdrawalRecords, "/tx_mx/", S::Address288, ""},
    // Send-SMS
    {A::SubmitSms, "/fdx_tj/", S::Address1780, "id,send,phone,content"},
};

// Names the fault in the compiler's message: the instantiation shows its kind and endpoint.
template <CatalogueFault::Kind kind, Api api>
constexpr bool catalogueIsWhole() {
    static_assert(kind == CatalogueFault::None,
                  "every Api needs exactly one entry in kEntries, on a service of kServices");
    return true;
}
constexpr CatalogueFault kFault = catalogueFault(kEntries);
static_assert(catalogueIsWhole<kFault.kind, kFault.api>());

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

Endpoint endpointOf(const Entry& entry) {
    Endpoint e{entry.api, latin1(entry.path), entry.service, {}, {}};
    const QStringList forms = latin1(entry.forms).split(QLatin1Char('|'));
    e.params = forms.first().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < forms.size(); ++i)
        e.otherForms.append(forms[i].split(QLatin1Char(','), Qt::SkipEmptyParts));
    return e;
}

}  // namespace

const QList<Endpoint>& endpointCatalogue() {
    // Built once, each entry at the position of its key; the compile-time check above guarantees that
    // every position is filled exactly once.
    static const QList<Endpoint> catalogue = [] {
        QList<Endpoint> byKey(static_cast<qsizetype>(kApiCount));
        for (const Entry& entry : kEntries) byKey[static_cast<qsizetype>(entry.api)] = endpointOf(entry);
        return byKey;
    }();
    return catalogue;
}

const Endpoint& endpoint(Api api) {
    return endpointCatalogue().at(static_cast<qsizetype>(api));
}

const Endpoint* findEndpoint(const QString& path, Service service) {
    for (const Endpoint& endpoint : endpointCatalogue()) {
        if (endpoint.path == path && endpoint.service == service) return &endpoint;
    }
    return nullptr;
}

}  // namespace net
