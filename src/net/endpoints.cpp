#include "net/endpoints.h"

namespace net {

const QList<Endpoint>& endpointCatalogue() {
    using S = Service;
    static const QList<Endpoint> catalogue = {
        // Account
        {"/sign/", S::Address82, {}, {}},
        {"/ZC/",
         S::Address82,
         {"password1", "QQ", "Fullname", "account", "Referee", "problem", "Answer", "type", "ypm"},
         {}},
        {"/xg_mm/", S::Address82, {"w", "p"}, {}},
        {"/xg_zl/", S::Address82, {"w", "q", "z", "f"}, {}},
        {"/xg_aq/", S::Address82, {"w", "xt", "w1"}, {}},
        // Projects
        {"/liebiao_xm/", S::Address83, {"lx=1", "ss"}, {}},
        {"/xiangmu_ysc/", S::Address83, {}, {{"l=1"}}},
        {"/xiangmu_shouchan/", S::Address83, {"id"}, {}},
        {"/xiangmu_qxsc/", S::Address83, {"id"}, {}},
        {"/sq_dx/", S::Address83, {"m", "dx", "l=1"}, {{"m", "hm", "l=2"}}},
        {"/sq_xmmccfpd/", S::Address283, {"m", "dx", "l=1"}, {}},
        // Channel 1 and send-SMS
        {"/yh_qh/",
         S::Address81,
         {"id", "operator", "region", "card", "loop", "filer"},
         {{"id", "phone"},
          {"id", "operator", "region", "card", "loop"},
          {"id", "operator", "region", "card", "loop", "phone"}}},
        {"/yh_qm/", S::Address38123, {"id", "phone"}, {}},
        {"/yh_sf/", S::Address107, {"id", "phone"}, {}},
        {"/yh_lh/", S::Address107, {"id", "phone"}, {}},
        // Channel 2
        {"/yh_qh/", S::Address1500, {"xmmc", "id", "operator", "region", "card", "loop", "filer"}, {}},
        {"/yh_qh/liebiao_ss/", S::Address1500, {"ss"}, {}},
        {"/yh_sf/", S::Address1500, {"id", "phone"}, {}},
        {"/yh_lh/", S::Address1500, {"id", "phone"}, {}},
        {"/yh_zdqh/", S::Address1500, {"xmmc", "id", "phone"}, {}},
        // Channel 3
        {"/yh_qh/liebiao_zsss/", S::Address1600, {"ss"}, {}},
        {"/yh_qh/liebiao_zsjz/", S::Address1600, {"zsid"}, {}},
        {"/yh_zsqh/",
         S::Address1600,
         {"yhj", "xmmc", "id", "operator", "region", "card", "loop", "filer"},
         {}},
        {"/yh_zssf/", S::Address1600, {"id", "phone"}, {}},
        {"/yh_zslh/", S::Address1600, {"id", "phone"}, {}},
        {"/yh_zszdqh/", S::Address1600, {"yhj", "xmmc", "id", "phone"}, {}},
        // Docking
        {"/yh_zs_lb/", S::Address85, {}, {}},
        {"/yh_zs_gk_lb/", S::Address85, {}, {}},
        {"/yh_zs_jr/", S::Address85, {"d"}, {}},
        {"/yh_zs_sc/", S::Address85, {"d"}, {}},
        {"/yh_zs_fhzt/", S::Address85, {"d"}, {}},
        // Finance and records
        {"/yh_gx/", S::Address85, {}, {}},
        {"/zdtk/", S::Address85, {"lx"}, {{"z=1"}}},
        {"/km/", S::Address6581, {"k"}, {}},
        {"/tj/", S::Address38123b, {"j", "i"}, {}},
        {"/yh_mx/", S::Address130, {}, {{"y"}}},
        {"/yh_mx_s/", S::Address130, {"n"}, {{"n", "y"}}},
        {"/tj_mx/", S::Address130, {}, {{"y"}}},
        {"/tj_mx_s/", S::Address130, {"n"}, {{"n", "y"}}},
        {"/cz_mx/", S::Address130, {}, {}},
        {"/tx_mx/", S::Address288, {}, {}},
        // Send-SMS
        {"/fdx_tj/", S::Address1780, {"id", "send", "phone", "content"}, {}},
    };
    return catalogue;
}

// Both parts are needed, as a path can occur on more than one service: "/yh_qh/" belongs to Rent
// on Address81 and to Channel2Rent on Address1500. The path must match exactly, including case and
// both slashes.
const Endpoint* findEndpoint(const QString& path, Service service) {
    // The loop must bind by reference: the address returned has to be that of the list's entry,
    // not of a copy that ends with the loop.
    for (const Endpoint& endpoint : endpointCatalogue()) {
        if (endpoint.path == path && endpoint.service == service) return &endpoint;
    }
    return nullptr;
}

}  // namespace net
