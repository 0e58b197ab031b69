// Accounts and money on the simulated platform: registration then sign-in, the three maintenance
// requests with the security answer, project applications, card recharge, auto-conversion, withdrawal.
#include "sim_client.h"

#include <QStringList>
#include <QTest>

namespace {

// The client's percentEncode: UTF-8 bytes, each as "%XX".
std::string enc(const char* utf8) {
    // ASCII is escaped too, so "1" becomes "%31", and a "#" or "&" inside a value can't cut the
    // query short. Example: "赵" is the bytes E8 B5 B5 and gives "%E8%B5%B5".
    std::string out;
    // The unsigned type matters: a signed byte such as E8 would widen to a negative int and print
    // as FFFFFFE8, which the buffer would cut to "%FF".
    for (unsigned char b : std::string(utf8)) {
        // Exactly "%", two hex digits and the terminating zero.
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02X", b);
        out += buf;
    }
    return out;
}

}  // namespace

class SimMoneyTest : public QObject {
    Q_OBJECT

    simtest::Client c{"127.0.35.1"};
    // Direct access to the simulator behind the requests, used to prepare accounts and numbers and
    // to check stored values.
    sim::Platform& p() { return *c.platform; }
    QString api(int port, const std::string& t) { return c.api(port, t); }
    // Callers append further parameters, each with its own leading "&". The defaults are the login
    // that most tests share, so a test that changes demo01's password must pass the new one from
    // then on.
    static std::string auth(const std::string& path, const std::string& user = "demo01",
                            const std::string& pw = "demo123") {
        return simtest::Client::auth(path, user, pw);
    }
    // Builds a complete registration request in which just the arguments vary, so a refusal row
    // can break one rule at a time. The user name goes in unescaped, while the Chinese fields pass
    // through enc(). An empty referee is accepted.
    static std::string registration(const std::string& user, const std::string& pw, const std::string& pw1,
                                    const std::string& referee = "demo01", const std::string& type = "1") {
        return "/ZC/username=" + user + "&password=" + pw + "&password1=" + pw1 +
               "&QQ=123456&Fullname=" + enc("赵六") + "&account=new@example.com&Referee=" + referee +
               "&problem=" + enc("你喜欢的颜色？") + "&Answer=" + enc("红 色") + "&type=" + type +
               "&ypm=WD-WX12345";
    }

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around every data row as well as every plain test, so rows
    // can't build on each other. Both successful application tests, for instance, expect their new
    // project to be 2001.
    void init() { QVERIFY(c.start()); }
    void cleanup() { c.stop(); }

    // ---- registration and account maintenance ----
    void registerThenSignIn() {
        QCOMPARE(api(82, registration("newuser01", "pass1234", "pass1234")), QStringLiteral("注册成功"));
        // The reply is one "|"-separated line, and clients of it depend on the field positions
        // checked below.
        const QStringList f = api(82, auth("/sign/", "newuser01", "pass1234")).split('|');
        QCOMPARE(f.size(), 11);
        QCOMPARE(f.mid(0, 3), (QStringList{"0.00", "0.00", "newuser01"}));
        QCOMPARE(f[4], QStringLiteral("你喜欢的颜色？"));
        QCOMPARE(f[6], QStringLiteral("赵六"));
        QCOMPARE(f[7], QStringLiteral("new@example.com"));
        QCOMPARE(f[9], QStringLiteral("demo01"));
        QCOMPARE(f[10], QStringLiteral("用户"));
        // The decoded answer (with its space) proves the identity afterwards.
        QCOMPARE(api(82, auth("/xg_mm/", "newuser01", "pass1234") + "&w=红%20色&p=newpass1"),
                 QStringLiteral("1|修改成功"));
        // The password has changed by now, but the name alone decides that the account exists.
        QCOMPARE(api(82, registration("newuser01", "pass1234", "pass1234")),
                 QStringLiteral("0|用户名已存在"));
    }
    void registrationRefusals_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        // Five characters but 15 UTF-8 bytes: a byte count alone would let this through, so the
        // character set has to be checked too.
        QTest::newRow("chinese name")
            << QString::fromStdString(registration("用户名称好", "pass1234", "pass1234"))
            << "0|用户名只能由6-16位字母、数字、@或.组成";
        QTest::newRow("short name") << QString::fromStdString(registration("abc", "pass1234", "pass1234"))
                                    << "0|用户名只能由6-16位字母、数字、@或.组成";
        // One byte over the limit of 16.
        QTest::newRow("17-byte name")
            << QString::fromStdString(registration("abcdefghij1234567", "pass1234", "pass1234"))
            << "0|用户名只能由6-16位字母、数字、@或.组成";
        // Both passwords match, so the length is the one thing wrong.
        QTest::newRow("short password")
            << QString::fromStdString(registration("newuser02", "pw", "pw")) << "0|密码长度必须为6-16位";
        // 8 and 9 characters, both within 6-16, so the mismatch is what gets reported.
        QTest::newRow("passwords differ")
            << QString::fromStdString(registration("newuser02", "pass1234", "pass12345"))
            << "0|两次输入的密码不一致";
        QTest::newRow("unknown referrer")
            << QString::fromStdString(registration("newuser02", "pass1234", "pass1234", "nobody"))
            << "0|推荐人不存在";
        QTest::newRow("type 2") << QString::fromStdString(
                                       registration("newuser02", "pass1234", "pass1234", "", "2"))
                                << "0|参数错误";
        // Written out by hand because registration() always adds ypm; the other parameters are all
        // present.
        QTest::newRow("no ypm")
            << "/ZC/username=newuser02&password=pass1234&password1=pass1234&QQ=1&Fullname=a"
               "&account=b&Referee=&problem=c&Answer=d&type=1"
            << "0|参数错误";
    }
    void registrationRefusals() {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QCOMPARE(api(82, target.toStdString()), expected);
        // A refused registration must not leave an account behind; user() gives a null pointer for
        // an unknown name.
        QVERIFY(!p().user("newuser02"));
    }
    void maintenance_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("password") << "/xg_mm/username=demo01&password=demo123&w=实验小学&p=newpw123"
                                  << "1|修改成功";
        QTest::newRow("password, wrong answer") << "/xg_mm/username=demo01&password=demo123&w=别的&p=newpw123"
                                                << "0|安全答案错误";
        QTest::newRow("password too long")
            << "/xg_mm/username=demo01&password=demo123&w=实验小学&p=12345678901234567"
            << "0|新密码长度必须为6-16位";
        // The security answer is right here, so the refusal must come from the login.
        QTest::newRow("password, wrong login") << "/xg_mm/username=demo01&password=x&w=实验小学&p=newpw123"
                                               << "0|账号或密码错误";
        QTest::newRow("password, no p") << "/xg_mm/username=demo01&password=demo123&w=实验小学"
                                        << "0|参数错误";
        QTest::newRow("profile")
            << "/xg_zl/username=demo01&password=demo123&w=实验小学&q=654321&z=张小三&f=z3@example.com"
            << "1|个人资料修改成功";
        QTest::newRow("profile, wrong answer")
            << "/xg_zl/username=demo01&password=demo123&w=x&q=654321&z=a&f=b"
            << "0|安全答案错误";
        QTest::newRow("profile, no name")
            << "/xg_zl/username=demo01&password=demo123&w=实验小学&q=654321&z=&f=b"
            << "0|真实姓名和支付宝不能为空";
        QTest::newRow("security")
            << "/xg_aq/username=demo01&password=demo123&w=实验小学&xt=你的梦想是什么？&w1=环游世界"
            << "1|安全设置修改成功";
        QTest::newRow("security, wrong answer")
            << "/xg_aq/username=demo01&password=demo123&w=错&xt=你的梦想是什么？&w1=x"
            << "0|安全答案错误";
        QTest::newRow("security, no w1")
            << "/xg_aq/username=demo01&password=demo123&w=实验小学&xt=你的梦想是什么？"
            << "0|参数错误";
    }
    // Runs one maintenance request per row, then picks the follow-up checks by row name. Renaming
    // the "password" row would send it to the last branch, which expects the stored password to be
    // unchanged.
    void maintenance() {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        // Copied by value, so the request can't alter the snapshot it is compared with.
        const sim::User before = *p().user("demo01");
        QCOMPARE(api(82, target.toStdString()), expected);
        const sim::User after = *p().user("demo01");
        const QString tag = QTest::currentDataTag();
        if (tag == "password") {
            QCOMPARE(after.password, std::string("newpw123"));
            // "0|" marks a refusal. A successful sign-in starts with the balance, and even an
            // empty one reads "0.00|", so the two can't be confused.
            QVERIFY(api(82, auth("/sign/")).startsWith("0|"));
            QCOMPARE(api(82, auth("/sign/", "demo01", "newpw123")).split('|').size(), 11);
        } else if (tag == "profile") {
            // Fields 5 to 7 of the sign-in reply are the q, z and f values just sent, in that
            // order.
            QCOMPARE(api(82, auth("/sign/")).split('|').mid(5, 3),
                     (QStringList{"654321", "张小三", "z3@example.com"}));
        } else if (tag == "security") {
            QCOMPARE(after.securityQuestion, std::string("你的梦想是什么？"));
            // The old answer must stop working at once. This comes before the request with the new
            // answer, because that one changes the password auth() uses by default.
            QCOMPARE(api(82, auth("/xg_mm/") + "&w=实验小学&p=newpw123"), QStringLiteral("0|安全答案错误"));
            QCOMPARE(api(82, auth("/xg_mm/") + "&w=环游世界&p=newpw123"), QStringLiteral("1|修改成功"));
        } else {
            QCOMPARE(after.password, before.password);
            QCOMPARE(after.realName, before.realName);
            QCOMPARE(after.securityAnswer, before.securityAnswer);
        }
    }

    // ---- applications ----
    void nameCheck_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("taken") << "购物甲"
                               << "0|项目已经存在，请更换项目名称";
        QTest::newRow("send display name taken") << "发送验证-云短信乙"
                                                 << "0|项目已经存在，请更换项目名称";
        QTest::newRow("free") << "砾栈科技-登录1"
                              << "1|项目名称可以使用";
    }
    void nameCheck() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(api(283, auth("/sq_xmmccfpd/") + "&m=" + enc(name.toUtf8().constData()) +
                              "&dx=" + enc("【x】1234") + "&l=1"),
                 expected);
    }
    void receiveApplicationIsFoundAndRented() {
        // A sample SMS with a real-looking code, 8899, and a second number, 10, that is part of
        // the wording.
        const std::string sample = enc("【砾栈科技】您的验证码为：8899（10分钟内有效），助您一臂之力。");
        const std::string apply = auth("/sq_dx/") + "&m=" + enc("砾栈科技-登录1") + "&dx=" + sample + "&l=1";
        QCOMPARE(api(83, apply), QStringLiteral("1|申请成功，项目ID:2001"));
        // The same request again: the first application has taken the name.
        QCOMPARE(api(83, apply), QStringLiteral("0|项目已经存在，请更换项目名称"));
        // The search text is sent as raw UTF-8, unlike the escaped name in the application, and
        // must still match.
        const QString found = api(83, auth("/liebiao_xm/") + "&lx=1&ss=砾栈科技-登录1");
        QVERIFY2(found.startsWith("2001#c-砾栈科技-登录1#c-0.50#c-1\r\n"), qPrintable(found));
        // The sample "a" has no brackets, yet the reply is about the name being taken.
        QVERIFY(api(283, auth("/sq_xmmccfpd/") + "&m=" + enc("砾栈科技-登录1") + "&dx=a&l=1")
                    .contains("项目已经存在"));
        // Its SMS follows the template with a fresh code.
        p().setNumberPool({{"13800000001", 1, "北京", 2}});
        // The number has to be rented for project 2001 before the SMS is delivered, and the
        // message can be fetched after that.
        QVERIFY(api(81, auth("/yh_qh/") + "&id=2001&phone=13800000001").startsWith("1|"));
        QVERIFY(p().deliverSmsNow("13800000001"));
        // Takes everything from the third field to the end, so a "|" inside the message text would
        // be kept.
        const QString sms = api(38123, auth("/yh_qm/") + "&id=2001&phone=13800000001").section('|', 2);
        QVERIFY2(sms.startsWith("【砾栈科技】您的验证码为：") && !sms.contains("8899"), qPrintable(sms));
        // The 10 of the validity period must survive: just the code is replaced, not every number
        // in the sample.
        QVERIFY(sms.endsWith("（10分钟内有效），助您一臂之力。"));
    }
    void sendApplicationAddsASendProject() {
        // With l=2 the application carries send numbers in hm instead of a sample. Their "#"
        // separator is escaped, since a bare one would start a URL fragment.
        QCOMPARE(api(83, auth("/sq_dx/") + "&m=" + enc("砾栈科技-注册") + "&hm=" + enc("10691234#10691235") +
                             "&l=2"),
                 QStringLiteral("1|申请成功，项目ID:2001"));
        // Part of the name is enough to find the project. The listing appends the send numbers to
        // the name, and the price is 1.00 against 0.50 for a receive project.
        QVERIFY(api(83, auth("/liebiao_xm/") + "&lx=1&ss=砾栈科技")
                    .startsWith("2001#c-砾栈科技-注册(发送号码:10691234#10691235)#c-1.00#c-2\r\n"));
    }
    void applicationRefusals_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("template without brackets")
            << QString::fromStdString("&m=" + enc("新项目") + "&dx=" + enc("验证码1234") + "&l=1")
            << "0|短信模板格式不正确，缺少【或】";
        // Splitting at "#" gives an empty part and a part that isn't a number.
        QTest::newRow("bad send numbers")
            << QString::fromStdString("&m=" + enc("新项目") + "&hm=" + enc("106##x") + "&l=2")
            << "0|发送号码格式不正确";
        // hm is present, but l=1 calls for dx, so l decides which parameter is required.
        QTest::newRow("l=1 without dx")
            << QString::fromStdString("&m=" + enc("新项目") + "&hm=1069&l=1") << "0|参数错误";
        QTest::newRow("l=3") << QString::fromStdString("&m=" + enc("新项目") + "&dx=a&l=3") << "0|参数错误";
        QTest::newRow("empty name") << QString::fromStdString("&m=&dx=" + enc("【a】1234") + "&l=1")
                                    << "0|项目名称不能为空";
    }
    void applicationRefusals() {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(api(83, auth("/sq_dx/") + query.toStdString()), expected);
        // The starting count: a refused application adds no project. The cast gives QCOMPARE two
        // operands of the same type.
        QCOMPARE(p().projects().size(), size_t(15));
    }

    // ---- recharge ----
    void cardRechargesOnce() {
        const std::string km = auth("/km/") + "&k=10LQK7M2P9Q3B5N4R7C8D6F2G3H4J5W6";
        QCOMPARE(api(6581, km), QStringLiteral("1|充值成功，充值金额10.00元"));
        // 10000 cents at the start plus 1000 from the card.
        QCOMPARE(p().user("demo01")->balanceCents, 11000);
        const QString again = api(6581, km);
        QCOMPARE(again, QStringLiteral("0|该卡密已被使用"));
        QVERIFY(again.contains("被使用"));
        QCOMPARE(p().user("demo01")->balanceCents, 11000);
        // A used card is spent for every account, not just for the one that redeemed it.
        QCOMPARE(api(6581, auth("/km/", "shop01", "shop123") + "&k=10LQK7M2P9Q3B5N4R7C8D6F2G3H4J5W6"), again);
        // The recharge just made heads the history, with code, amount and kind separated by
        // commas.
        QVERIFY(api(130, auth("/cz_mx/")).startsWith("10LQK7M2P9Q3B5N4R7C8D6F2G3H4J5W6,10.00,卡密充值,"));
        QCOMPARE(api(130, auth("/cz_mx/")).count('|'), 2);
    }
    void rechargeRefusals_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        // This row succeeds: hyphens belong to the code and must not be stripped or rejected.
        QTest::newRow("code with -") << "/km/username=demo01&password=demo123&k=LQ-2026-0005-K7M2P9Q3"
                                     << "1|充值成功，充值金额5.00元";
        QTest::newRow("used before")
            << "/km/username=demo01&password=demo123&k=20LQA1B2C3D4E5F6G7H8J9K1M2N3P4Q5"
            << "0|该卡密已被使用";
        // Differs from the valid 10.00 card by the dot after the first digit. It must count as
        // unknown and not be corrected into the valid code.
        QTest::newRow("repaired unknown")
            << "/km/username=demo01&password=demo123&k=1.0LQK7M2P9Q3B5N4R7C8D6F2G3H4J5W6"
            << "0|卡密不存在或已失效";
        // The card is valid and unused, so the reply shows that the login is what fails.
        QTest::newRow("wrong password") << "/km/username=demo01&password=x&k=10LQK7M2P9Q3B5N4R7C8D6F2G3H4J5W6"
                                        << "0|账号或密码错误";
        QTest::newRow("no code") << "/km/username=demo01&password=demo123"
                                 << "0|参数错误";
    }
    void rechargeRefusals() {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QCOMPARE(api(6581, target.toStdString()), expected);
    }

    // ---- auto-conversion and withdrawal ----
    void autoConversion() {
        // z=1 asks for the current setting and gets a bare "0" or "1"; lx changes the setting and
        // gets the usual "1|" text.
        QCOMPARE(api(85, auth("/zdtk/") + "&z=1"), QStringLiteral("0"));
        QCOMPARE(api(85, auth("/zdtk/") + "&lx=1"), QStringLiteral("1|自动转换已开启"));
        QCOMPARE(api(85, auth("/zdtk/") + "&z=1"), QStringLiteral("1"));
        // The whole 65.20 moves, not just a multiple of 50: 100.00 + 65.20 = 165.20, leaving 0.00.
        QCOMPARE(api(85, auth("/yh_gx/")), QStringLiteral("165.20|0.00"));  // 65.20 ≥ 50 converted
        // The points are already at 0.00 here, yet the reply names the auto-conversion setting
        // rather than a lack of points.
        QCOMPARE(api(38123, auth("/tj/") + "&j=30&i=0"),
                 QStringLiteral("0|已开启满50自动转换，不能手动提现"));
        QCOMPARE(api(85, auth("/zdtk/") + "&lx=0"), QStringLiteral("1|自动转换已关闭"));
        QCOMPARE(api(85, auth("/zdtk/") + "&z=1"), QStringLiteral("0"));
        QCOMPARE(api(85, auth("/zdtk/") + "&lx=2"), QStringLiteral("0|参数错误"));
        // Neither z nor lx is given, so there is nothing to ask or to set.
        QCOMPARE(api(85, auth("/zdtk/")), QStringLiteral("0|参数错误"));
        QCOMPARE(api(85, "/zdtk/username=demo01&password=x&z=1"), QStringLiteral("0|账号或密码错误"));
    }
    void withdrawal_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("30") << "&j=30&i=0"
                            << "1|提现申请成功，处理中";
        // 20 is the minimum itself and is accepted.
        QTest::newRow("urgent 20") << "&j=20&i=1"
                                   << "1|提现申请成功，处理中";
        // 15 breaks both the minimum and the multiple-of-10 rule; the minimum is the one reported.
        QTest::newRow("15") << "&j=15&i=0"
                            << "0|积分提现最低20积分起";
        QTest::newRow("25") << "&j=25&i=0"
                            << "0|提现只支持10的倍数";
        // The value would be acceptable, but the text must be a plain whole number.
        QTest::newRow("20.0") << "&j=20.0&i=0"
                              << "0|提现金额格式不正确";
        QTest::newRow("30abc") << "&j=30abc&i=0"
                               << "0|提现金额格式不正确";
        QTest::newRow("-30") << "&j=-30&i=0"
                             << "0|提现金额格式不正确";
        // 70 passes the format, minimum and multiple-of-10 rules, so the 65.20 available is what
        // stops it.
        QTest::newRow("more than there is") << "&j=70&i=0"
                                            << "0|可提现积分不足，当前积分65.20";
        // Twenty digits exceed a 64-bit integer; the amount must be refused, not wrapped round to
        // some smaller value.
        QTest::newRow("huge") << "&j=99999999999999999999&i=0"
                              << "0|提现金额格式不正确";
        QTest::newRow("urgent 2") << "&j=30&i=2"
                                  << "0|参数错误";
        QTest::newRow("no i") << "&j=30"
                              << "0|参数错误";
    }
    void withdrawal() {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(api(38123, auth("/tj/") + query.toStdString()), expected);
        // Records are separated by "," and their fields by "|". An accepted request makes the
        // split one longer, 3 instead of 2, with the new record first.
        const QStringList recs = api(288, auth("/tx_mx/")).split(',');
        if (expected.contains("处理中")) {
            QCOMPARE(recs.size(), 3);
            const QStringList f = recs.first().split('|');
            QCOMPARE(f.size(), 7);
            QCOMPARE(f[4], QStringLiteral("处理中"));
            QCOMPARE(f[5], query.contains("i=1") ? QStringLiteral("加急") : QStringLiteral("普通"));
            // The points are taken when the request is made, while it is still being processed.
            // For a recorded 30 that leaves 6520 - 3000 = 3520 cents.
            QCOMPARE(p().user("demo01")->inviteBalanceCents, 6520 - f[2].toDouble() * 100);
        } else {
            QCOMPARE(recs.size(), 2);
            QCOMPARE(p().user("demo01")->inviteBalanceCents, 6520);
        }
    }
    void withdrawalNeedsTheProfile() {
        QCOMPARE(api(82, registration("newuser03", "pass1234", "pass1234", "")), QStringLiteral("注册成功"));
        // 50.00 covers the 30 asked for, so a lack of points can't be the reason for the refusal.
        p().setInviteBalance("newuser03", 5000);
        // Copied after setInviteBalance(), so the record handed back to addUser() carries the 5000
        // cents.
        sim::User u = *p().user("newuser03");
        // Registration filled in both the real name and this account; one of them missing is
        // enough to refuse the withdrawal.
        u.alipayAccount.clear();
        p().addUser(u);
        QCOMPARE(api(38123, auth("/tj/", "newuser03", "pass1234") + "&j=30&i=0"),
                 QStringLiteral("0|请先在个人信息中填写真实姓名和支付宝"));
    }

    // ---- web files of the money windows ----
    void inviteAndShopFiles() {
        const int port = p().listenPort(sim::kWebService);
        const auto invite = rawhttp::get("127.0.35.1", port, "/1/yaoqinglianjie.txt");
        QCOMPARE(QByteArray::fromStdString(invite.body), "http://127.0.35.1:" + QByteArray::number(port) + "/zc/?uid=");
        QCOMPARE(rawhttp::get("127.0.35.1", port, "/zc/?uid=demo01").status, 200);
        const QString shops =
            QString::fromUtf8(rawhttp::get("127.0.35.1", port, "/1/goukadizhi_xinban.txt").body);
        QCOMPARE(shops.split('|').size(), 3);
        for (const auto& s : shops.split('|')) {
            const QString url = s.mid(s.indexOf("http://"));
            QCOMPARE(rawhttp::get("127.0.35.1", port, url.mid(url.indexOf('/', 7)).toStdString()).status,
                     200);
        }
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(SimMoneyTest)
#include "sim_money_test.moc"
