// The deterministic demo data set: accounts, a dozen receive projects, a few send projects,
// favourites, ~200 numbers across operators, regions and segments, the announcement.
#include "sim/registry.h"
#include "sim/text.h"

#include <random>
#include <set>

namespace sim {

void loadDemoData(State& st) {
    User demo;
    demo.name = "demo01";
    demo.password = "demo123";
    demo.balanceCents = 10000;
    demo.inviteBalanceCents = 520;
    demo.securityQuestion = "我的小学名称？";
    demo.contactQq = "10001";
    demo.realName = "张三";
    demo.alipayAccount = "demo01@example.com";
    demo.accountType = "用户";
    st.users[demo.name] = demo;

    User shop;
    shop.name = "shop01";
    shop.password = "shop123";
    shop.balanceCents = 50000;
    shop.inviteBalanceCents = 0;
    shop.securityQuestion = "我的出生城市？";
    shop.contactQq = "10002";
    shop.realName = "李四";
    shop.alipayAccount = "shop01@example.com";
    shop.accountType = "商户";
    st.users[shop.name] = shop;

    const struct {
        int id;
        const char* name;
        int cents;
    } receive[] = {
        {1001, "购物甲", 50}, {1002, "购物乙", 40}, {1003, "聊天甲", 150}, {1004, "视频甲", 60},
        {1005, "外卖甲", 45}, {1006, "购物丙", 35}, {1007, "支付甲", 120}, {1008, "聊天乙", 80},
        {1009, "视频乙", 30}, {1010, "社区甲", 55}, {1011, "外卖乙", 40},  {1012, "出行甲", 50},
    };
    for (const auto& r : receive) {
        Project p;
        p.id = r.id;
        p.name = r.name;
        p.priceCents = r.cents;
        st.projects[p.id] = p;
    }
    const struct {
        int id;
        const char* name;
        int cents;
    } send[] = {
        {1101, "发送验证-云短信甲(发送号码:10690001#10690002)", 100},
        {1102, "发送验证-云短信乙(发送号码:10690003)", 100},
        {1103, "发送验证-云短信丙(发送号码:10690004#10690005#10690006)", 120},
    };
    for (const auto& s : send) {
        Project p;
        p.id = s.id;
        p.name = s.name;
        p.priceCents = s.cents;
        p.send = true;
        p.sendFails = s.id == 1103;  // the demo's failing send project
        st.projects[p.id] = p;
    }

    auto fav = [&](int id) {
        const Project& p = st.projects[id];
        st.favourites["demo01"].push_back(std::to_string(id) + "#c-" + p.name + "#c-" +
                                          text::cents(p.priceCents));
    };
    for (int id : {1001, 1002, 1003, 1005, 1008, 1101}) {
        fav(id);
    }
    // The send panel's favourites ("&l=1"): 1101 from the list above, 1102 send-only.
    st.sendFavourites["demo01"].push_back("1102#c-" + st.projects[1102].name + "#c-" +
                                          text::cents(st.projects[1102].priceCents));
    st.exclusiveJoined["demo01"] = {1005};

    // Number pool: 200 numbers, deterministic.
    const struct {
        const char* prefix;
        int op;
        int card;
    } segments[] = {
        {"134", 1, 2}, {"135", 1, 2}, {"136", 1, 2}, {"137", 1, 2}, {"138", 1, 2}, {"139", 1, 2},
        {"150", 1, 2}, {"151", 1, 2}, {"157", 1, 2}, {"158", 1, 2}, {"182", 1, 2}, {"187", 1, 2},
        {"130", 2, 2}, {"131", 2, 2}, {"132", 2, 2}, {"155", 2, 2}, {"156", 2, 2}, {"185", 2, 2},
        {"186", 2, 2}, {"133", 3, 2}, {"153", 3, 2}, {"173", 3, 2}, {"177", 3, 2}, {"180", 3, 2},
        {"181", 3, 2}, {"189", 3, 2}, {"199", 3, 2}, {"162", 3, 1}, {"165", 1, 1}, {"167", 2, 1},
        {"170", 1, 1}, {"171", 2, 1},
    };
    const char* regions[] = {"北京", "上海", "广东", "浙江", "江苏", "四川", "湖北", "山东", "福建", "河南"};
    std::mt19937 rng(1808u);
    std::set<std::string> seen;
    const size_t nSeg = std::size(segments);
    const size_t nReg = std::size(regions);
    for (size_t i = 0; st.pool.size() < 200; ++i) {
        const auto& seg = segments[i % nSeg];
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(rng() % 100000000u));
        Number n;
        n.phone = std::string(seg.prefix) + digits;
        if (!seen.insert(n.phone).second) {
            continue;
        }
        n.operatorCode = seg.op;
        n.card = seg.card;
        n.region = regions[(i / nSeg + i) % nReg];
        st.pool.push_back(n);
    }

    st.announcement = "欢迎使用岚鹊短信验证平台（模拟）。演示账号 demo01 / demo123，取号后约3秒收到验证码。";
}

}  // namespace sim
