// The deterministic demo data set: accounts, a dozen receive projects, a few send projects,
// favourites, ~200 numbers across operators, regions and segments, the announcement.
#include "sim/registry.h"
#include "sim/text.h"

#include <random>
#include <set>

namespace sim {

namespace {

// Records of the past: 35 SMS of demo01 (two pages of details), 4 of demo02 (demo01's referral
// details), dockings, card codes, recharges and withdrawals.
void loadDemoHistory(State& st) {
    const int projects[] = {1001, 1002, 1003, 1005, 1008, 1004, 1009};
    for (int i = 0; i < 39; ++i) {
        const std::string user = i < 35 ? "demo01" : "demo02";
        const Project& p = st.projects[projects[i % std::size(projects)]];
        const Number& n = st.pool[static_cast<size_t>(i * 5 % 200)];
        char code[8];
        std::snprintf(code, sizeof code, "%06d", (i * 7919 + 104729) % 1000000);
        char time[32];
        std::snprintf(time, sizeof time, "2026-01-%02d %02d:%02d:%02d", 2 + i / 3, 9 + i % 10, (i * 13) % 60,
                      (i * 29) % 60);
        st.smsRecords.push_back(SmsRecord{user, p.id, p.name, n.phone, p.priceCents,
                                          "【" + p.name + "】您的验证码为" + code + "，请在5分钟内使用",
                                          time});
    }

    const struct {
        const char* code;
        int project;
        int cents;
        int supply;
        const char* merchant;
        const char* created;
        bool isPublic;
    } dockings[] = {
        {"ZSDJ1005A7K2P9", 1005, 40, 120, "shop01", "2026-01-05", false},
        {"ZSDJ1005B3M8Q1", 1005, 42, 45, "shop02", "2026-01-06", false},
        {"ZSDJ1004C5N4R7", 1004, 55, 80, "shop01", "2026-01-07", false},
        {"ZSGK1003D6P2S8", 1003, 130, 300, "shop01", "2026-01-03", true},
        {"ZSGK1009E7Q3T9", 1009, 28, 60, "shop02", "2026-01-04", true},
        {"ZSGK1102F8R4U1", 1102, 90, 25, "shop01", "2026-01-08", true},
    };
    for (const auto& d : dockings) {
        st.dockings.push_back(
            Docking{d.code, d.project, d.cents, d.supply, d.merchant, d.created, d.isPublic});
    }
    st.join("demo01", st.dockings[0], false);
    st.join("demo01", st.dockings[1], true);

    for (const auto& [code, cents] :
         std::initializer_list<std::pair<const char*, int>>{{"10LQK7M2P9Q3B5N4R7C8D6F2G3H4J5W6", 1000},
                                                            {"50LQK7M2P9Q3B5N4R7C8D6F2G3H4J5W7", 5000},
                                                            {"LQ-2026-0005-K7M2P9Q3", 500},
                                                            {"20LQA1B2C3D4E5F6G7H8J9K1M2N3P4Q5", 2000},
                                                            {"10LQZ9Y8X7W6V5U4T3S2R1Q9P8N7M6K5", 1000}}) {
        st.cards[code] = Card{cents, {}};
    }
    for (const char* used : {"20LQA1B2C3D4E5F6G7H8J9K1M2N3P4Q5", "10LQZ9Y8X7W6V5U4T3S2R1Q9P8N7M6K5"}) {
        st.cards[used].usedBy = "demo01";
        st.recharges.push_back(
            RechargeRecord{"demo01", used, st.cards[used].faceCents,
                           st.recharges.empty() ? "2026-01-02 10:15:00" : "2026-01-09 20:41:37", "充值成功"});
    }
    st.withdrawals.push_back(WithdrawalRecord{"demo01", "张三", "demo01@example.com", 2000,
                                              "2026-01-04 11:00:00", "已到账", false});
    st.withdrawals.push_back(WithdrawalRecord{"demo01", "张三", "demo01@example.com", 3000,
                                              "2026-01-10 09:30:12", "已到账", true});
}

// Channel 2's own catalogue and channel 3's exclusive projects with their merchants' offers: one offer
// above the client's price bound (12.00 × 1.5 = 18.000), one with nothing available, one exactly at the
// bound (10.6667 × 1.5 = 16.000), two at the same price.
void loadDemoChannels(State& st) {
    for (const auto& p : {Channel2Project{3001, "游戏甲", 60}, Channel2Project{3002, "资讯/阅读甲", 45},
                          Channel2Project{3003, "社交乙", 80}, Channel2Project{3004, "电商丙", 50}}) {
        st.channel2[p.id] = p;
    }
    st.exclusiveProjects[50012] = "[50012]游戏专属甲";
    st.exclusiveProjects[50013] = "[50013]资讯/阅读专属";
    st.offers = {
        {"50012-A7K2P9", 50012, "2.00", "在线:35 可用:12", "165/170/171"},
        {"50012-B3M8Q1", 50012, "1.00", "在线:20 可用:8", ""},
        {"50012-C5N4R7", 50012, "12.00", "在线:50 可用:30", ""},
        {"50012-D6P2S8", 50012, "1.50", "在线:10 可用:0", ""},
        {"50012-E7Q3T9", 50012, "10.6667", "在线:5 可用:3", ""},
        {"50012-F8R4U1", 50012, "2.00", "在线:12 可用:4", "134/135/136"},
        {"50013-G9S5V2", 50013, "0.80", "在线:15 可用:6", ""},
    };
}

}  // namespace

void loadDemoData(State& st) {
    User demo;
    demo.name = "demo01";
    demo.password = "demo123";
    demo.balanceCents = 10000;
    demo.inviteBalanceCents = 6520;
    demo.securityQuestion = "我的小学名称？";
    demo.securityAnswer = "实验小学";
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
    shop.securityAnswer = "杭州";
    shop.contactQq = "10002";
    shop.realName = "李四";
    shop.alipayAccount = "shop01@example.com";
    shop.accountType = "商户";
    st.users[shop.name] = shop;

    User referred;  // referred by demo01: its SMS make demo01's referral details
    referred.name = "demo02";
    referred.password = "demo456";
    referred.balanceCents = 2000;
    referred.securityQuestion = "你喜欢的颜色？";
    referred.securityAnswer = "蓝色";
    referred.contactQq = "10003";
    referred.realName = "王五";
    referred.alipayAccount = "demo02@example.com";
    referred.referrer = "demo01";
    st.users[referred.name] = referred;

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

    loadDemoHistory(st);
    loadDemoChannels(st);

    st.announcement = "欢迎使用岚鹊短信验证平台（模拟）。演示账号 demo01 / demo123，取号后约3秒收到验证码。";
}

}  // namespace sim
