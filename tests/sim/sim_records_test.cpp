// Dockings and records of the simulated platform: my and public dockings with join, delete, pause and
// resume; SMS and referral details paged 30 a page from the real state; recharge and withdrawal records.
#include "sim_client.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// Runs a fresh simulated platform for one test at a time, sends it the text requests a client
// would send and compares the answers with the seeded accounts, dockings and records. Qt Test
// calls init and cleanup around every test function and every data row, so a test may join, delete
// or pay without upsetting the next one. Requests go through api with a port and a target, which
// auth usually builds; p reaches into the platform to supply numbers and SMS or to check balances.
// Expected totals follow from the seed, so a changed seed record breaks several tests together.
class SimRecordsTest : public QObject {
    Q_OBJECT

    simtest::Client c{"127.0.34.1"};
    sim::Platform& p() { return *c.platform; }
    QString api(int port, const std::string& t) { return c.api(port, t); }
    // Callers append more parameters starting with "&". The hand-written targets below show the
    // form: the query follows the path's last slash directly, without a question mark.
    static std::string auth(const std::string& path, const std::string& user = "demo01",
                            const std::string& pw = "demo123") {
        return simtest::Client::auth(path, user, pw);
    }
    // Records of a "#c+"-ended docking list, each split at "#c-".
    static QList<QStringList> dockings(const QString& body) {
        // "#c+" ends a record here, so "a#c+b#c+" splits into "a", "b" and an empty tail, which is
        // dropped. An empty body splits into one empty string and so gives an empty list.
        QList<QStringList> out;
        QStringList recs = body.split("#c+");
        if (recs.last().isEmpty()) recs.removeLast();
        for (const auto& r : recs) out << r.split("#c-");
        return out;
    }
    // Section -1 is the text after the last marker, such as "1004,1005". If the marker is absent,
    // section returns the whole answer.
    QString exclusiveText() { return api(83, auth("/liebiao_xm/") + "&lx=1&ss=").section("已加入专属:", -1); }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test function, so no test goes on to use a platform
    // that did not start.
    void init() { QVERIFY(c.start()); }
    void cleanup() { c.stop(); }

    // ---- dockings ----
    void myDockingsNineFields() {
        // Compared as one string, which fixes the field order, the record order and the closing
        // "#c+". A paused docking stays in the list and differs in its first field.
        QCOMPARE(api(85, auth("/yh_zs_lb/")),
                 QStringLiteral(
                     "正常#c-ZSDJ1005A7K2P9#c-外卖甲#c-0.40#c-1005#c-120#c-shop01#c-2026-01-05#c-私有#c+"
                     "暂停#c-ZSDJ1005B3M8Q1#c-外卖甲#c-0.42#c-1005#c-45#c-shop02#c-2026-01-06#c-私有#c+"));
        // shop01 is named in the first docking above but has joined none itself. An empty list is
        // an empty body, not a "0|" refusal.
        QCOMPARE(api(85, auth("/yh_zs_lb/", "shop01", "shop123")), QString());
    }
    void publicDockingsIncludeASendProject() {
        const auto recs = dockings(api(85, auth("/yh_zs_gk_lb/")));
        QCOMPARE(recs.size(), 3);
        QStringList codes;
        for (const auto& r : recs) {
            QCOMPARE(r.size(), 9);
            QCOMPARE(r[0], QStringLiteral("正常"));
            codes << r[1];
            // Counted in UTF-8 bytes: ZSGK1003D6P2S8 has 14.
            QVERIFY(r[1].toUtf8().size() > 12);
        }
        // A list comparison, so the order of the public dockings is checked along with their
        // codes.
        QCOMPARE(codes, (QStringList{"ZSGK1003D6P2S8", "ZSGK1009E7Q3T9", "ZSGK1102F8R4U1"}));
        QVERIFY(recs[2][2].contains("(发送号码:10690003)"));
    }
    void dockingRefusals_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        for (const char* path : {"/yh_zs_jr/", "/yh_zs_sc/", "/yh_zs_fhzt/"}) {
            // The path is part of the row name, which keeps the six rows of this loop apart in the
            // test output.
            QTest::newRow((std::string(path) + " wrong password").c_str())
                << path << "username=demo01&password=x&d=ZSDJ1005A7K2P9"
                << "0|账号或密码错误";
            QTest::newRow((std::string(path) + " no code").c_str())
                << path << "username=demo01&password=demo123"
                << "0|参数错误";
        }
        QTest::newRow("join unknown") << "/yh_zs_jr/"
                                      << "username=demo01&password=demo123&d=ZSDJ0000000000"
                                      << "0|对接码不存在";
        // This code is in demo01's seeded list, so one join request is already the second.
        QTest::newRow("join twice") << "/yh_zs_jr/"
                                    << "username=demo01&password=demo123&d=ZSDJ1005A7K2P9"
                                    << "0|您已加入该对接";
        // The code exists, as joinDeleteAndTheExclusiveMark joins it; the refusal is therefore
        // about membership, not about an unknown code.
        QTest::newRow("delete not joined") << "/yh_zs_sc/"
                                           << "username=demo01&password=demo123&d=ZSDJ1004C5N4R7"
                                           << "0|删除失败，您未加入该对接";
        QTest::newRow("pause not joined") << "/yh_zs_fhzt/"
                                          << "username=demo01&password=demo123&d=ZSGK1003D6P2S8"
                                          << "0|操作失败，您未加入该对接";
        QTest::newRow("list wrong password") << "/yh_zs_lb/"
                                             << "username=demo01&password=x"
                                             << "0|账号或密码错误";
    }
    void dockingRefusals() {
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(api(85, (path + query).toStdString()), expected);
        // A refused request must leave the two seeded dockings in place, whatever its answer says.
        QCOMPARE(p().joinedDockings("demo01").size(), size_t(2));
    }
    void joinDeleteAndTheExclusiveMark() {
        // Both seeded dockings belong to project 1005, yet the project is named once.
        QCOMPARE(exclusiveText(), QStringLiteral("1005"));
        QCOMPARE(api(85, auth("/yh_zs_jr/") + "&d=ZSDJ1004C5N4R7"), QStringLiteral("1|加入对接成功"));
        // A new docking goes to the end of the user's list. In the exclusive text below, 1004
        // nevertheless comes before 1005, so that text does not follow the order of joining.
        QCOMPARE(dockings(api(85, auth("/yh_zs_lb/"))).last().value(1), QStringLiteral("ZSDJ1004C5N4R7"));
        QCOMPARE(exclusiveText(), QStringLiteral("1004,1005"));
        QVERIFY(api(83, auth("/xiangmu_ysc/")).contains("1005#c-外卖甲#c-0.45#c-专属项目#c+"));
        // A public docking joins the same way.
        QCOMPARE(api(85, auth("/yh_zs_jr/") + "&d=ZSGK1009E7Q3T9"), QStringLiteral("1|加入对接成功"));
        // The mark stays while one docking of the project is left.
        QCOMPARE(api(85, auth("/yh_zs_sc/") + "&d=ZSDJ1005A7K2P9"), QStringLiteral("1|删除对接成功"));
        QVERIFY(exclusiveText().contains("1005"));
        QCOMPARE(api(85, auth("/yh_zs_sc/") + "&d=ZSDJ1005B3M8Q1"), QStringLiteral("1|删除对接成功"));
        // With both dockings of 1005 deleted, its mark goes. What remains is one docking each for
        // 1004 and 1009, hence two records in the list.
        QCOMPARE(exclusiveText(), QStringLiteral("1004,1009"));
        QCOMPARE(dockings(api(85, auth("/yh_zs_lb/"))).size(), 2);
    }
    void pauseAndResumeAreOneRequest() {
        // The same target is sent twice and carries no wanted state; the platform flips whatever
        // state the docking is in.
        const std::string toggle = auth("/yh_zs_fhzt/") + "&d=ZSDJ1005A7K2P9";
        QCOMPARE(api(85, toggle), QStringLiteral("1|暂停对接成功"));
        QCOMPARE(dockings(api(85, auth("/yh_zs_lb/"))).first().first(), QStringLiteral("暂停"));
        QCOMPARE(api(85, toggle), QStringLiteral("1|恢复对接成功"));
        QCOMPARE(dockings(api(85, auth("/yh_zs_lb/"))).first().first(), QStringLiteral("正常"));
        // This docking is paused in the seed, so its first request resumes it.
        QCOMPARE(api(85, auth("/yh_zs_fhzt/") + "&d=ZSDJ1005B3M8Q1"), QStringLiteral("1|恢复对接成功"));
    }

    // ---- SMS and referral details ----
    void smsDetailsPages_data() {
        QTest::addColumn<QString>("page");  // "" = no y parameter
        QTest::addColumn<int>("records");
        QTest::newRow("first page") << "" << 30;
        QTest::newRow("y=1") << "&y=1" << 30;
        // 35 records at 30 a page leave 35 - 30 = 5 for the second page and none for a third,
        // which is an empty page and not a refusal.
        QTest::newRow("y=2") << "&y=2" << 5;
        QTest::newRow("past the last") << "&y=3" << 0;
        QTest::newRow("y=0 is the first") << "&y=0" << 30;
    }
    void smsDetailsPages() {
        QFETCH(QString, page);
        QFETCH(int, records);
        // Three parts: record count, sum and records. Splitting at "|" works as long as no SMS
        // text contains that character.
        const QStringList parts = api(130, auth("/yh_mx/") + page.toStdString()).split('|');
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0], QStringLiteral("35"));  // 31 or more: the client shows two pages
        // Count and sum cover the whole history, so they are the same on every page, even on the
        // empty third one.
        QCOMPARE(parts[1], QStringLiteral("22.75"));
        // Here "#c+" stands between records and does not end the last one. Splitting an empty
        // string would still give one element, so the empty page is handled apart.
        const QStringList recs = parts[2].isEmpty() ? QStringList() : parts[2].split("#c+");
        QCOMPARE(recs.size(), records);
        for (const auto& r : recs) {
            const QStringList f = r.split("#c-");
            QCOMPARE(f.size(), 6);
            QVERIFY2(f[4].contains("您的验证码为"), qPrintable(r));
            QVERIFY(QRegularExpression("^2026-01-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(f[5]).hasMatch());
        }
    }
    void newSmsComesFirst() {
        // With a single number in the pool, the rental and the SMS are bound to a known phone.
        p().setNumberPool({{"13800000001", 1, "北京", 2}});
        QVERIFY(api(81, auth("/yh_qh/") + "&id=1007&phone=13800000001").startsWith("1|"));
        QVERIFY(p().deliverSmsNow("13800000001", std::string("您的验证码为777777")));
        const QStringList parts = api(130, auth("/yh_mx/")).split('|');
        QCOMPARE(parts[0], QStringLiteral("36"));
        // 22.75 + 1.20, the price of the new record.
        QCOMPARE(parts[1], QStringLiteral("23.95"));
        const QStringList first = parts[2].split("#c+").first().split("#c-");
        // The first five fields are compared; the sixth is the time of delivery, which changes
        // from run to run.
        QCOMPARE(first.mid(0, 5),
                 (QStringList{"1007", "支付甲", "13800000001", "1.20", "您的验证码为777777"}));
        // A rental without SMS makes no record.
        QVERIFY(api(107, auth("/yh_sf/") + "&id=1007&phone=13800000001").contains("成功"));
        // The number was released just before, so it can be rented again. This rental gets no SMS,
        // and the count must stay at 36.
        QVERIFY(api(81, auth("/yh_qh/") + "&id=1007&phone=13800000001").startsWith("1|"));
        QCOMPARE(api(130, auth("/yh_mx/")).section('|', 0, 0), QStringLiteral("36"));
    }
    void smsDetailsSearch_data() {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("count");
        QTest::newRow("project id") << "1003"
                                    << "5";
        // An empty n is a valid search that matches all 35 records, while a missing n is refused
        // as a wrong parameter in detailsRefusals.
        QTest::newRow("empty matches all") << ""
                                           << "35";
        QTest::newRow("nothing") << "999999"
                                 << "0";
    }
    void smsDetailsSearch() {
        QFETCH(QString, n);
        QFETCH(QString, count);
        const QStringList parts = api(130, auth("/yh_mx_s/") + "&n=" + n.toStdString()).split('|');
        QCOMPARE(parts.value(0), count);
        // Joining the parts restores the answer exactly, so this checks that a search without hits
        // keeps the three-part form with a zero sum and an empty last part.
        if (count == "0") QCOMPARE(parts.join('|'), QStringLiteral("0|0.00|"));
    }
    void smsSearchByPhoneAndPage() {
        const QString phone = QString::fromStdString(p().numberPool()[5].phone);  // demo01's second record
        const QStringList parts =
            api(130, auth("/yh_mx_s/") + "&n=" + phone.toStdString() + "&y=1").split('|');
        QCOMPARE(parts[0], QStringLiteral("1"));
        QVERIFY(parts[2].contains(phone));
    }
    void referralDetails() {
        const QStringList parts = api(130, auth("/tj_mx/")).split('|');
        QCOMPARE(parts[0], QStringLiteral("4"));
        // The shares per record are 5 + 4 + 15 + 4 = 28 cents; 10% of 0.45 is 4.5 cents and counts
        // as 4.
        QCOMPARE(parts[1], QStringLiteral("0.28"));  // 10% of 0.50, 0.40, 1.50, 0.45 (rounded down)
        QCOMPARE(parts[2].split("#c+").first().split("#c-").value(3), QStringLiteral("0.04"));
        // The one record of project 1003 cost 1.50, which gives 0.15.
        QCOMPARE(api(130, auth("/tj_mx_s/") + "&n=1003").section('|', 0, 1), QStringLiteral("1|0.15"));
        QCOMPARE(api(130, auth("/tj_mx/", "demo02", "demo456")), QStringLiteral("0|0.00|"));
        // A referred user's SMS credits the referrer and shows up at once.
        p().setNumberPool({{"13800000001", 1, "北京", 2}});
        QVERIFY(
            api(81, auth("/yh_qh/", "demo02", "demo456") + "&id=1003&phone=13800000001").startsWith("1|"));
        QVERIFY(p().deliverSmsNow("13800000001"));
        // demo02's SMS of project 1003 costs 1.50, so demo01 gains 15 cents. The details grow by
        // the same amount: 0.28 + 0.15 = 0.43 over five records.
        QCOMPARE(p().user("demo01")->inviteBalanceCents, 6520 + 15);
        QCOMPARE(api(130, auth("/tj_mx/")).section('|', 0, 1), QStringLiteral("5|0.43"));
    }
    void detailsRefusals_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrong password") << "/yh_mx/username=demo01&password=x"
                                        << "0|账号或密码错误";
        // A page that is not a number is refused, unlike 0 or a page past the end, which
        // smsDetailsPages shows to be accepted.
        QTest::newRow("page not a number") << "/yh_mx/username=demo01&password=demo123&y=a"
                                           << "0|参数错误";
        QTest::newRow("search without n") << "/yh_mx_s/username=demo01&password=demo123&y=1"
                                          << "0|参数错误";
        QTest::newRow("referral search without n") << "/tj_mx_s/username=demo01&password=demo123"
                                                   << "0|参数错误";
        QTest::newRow("referral wrong password") << "/tj_mx/username=demo01&password=x"
                                                 << "0|账号或密码错误";
        QTest::newRow("recharges wrong password") << "/cz_mx/username=demo01&password=x"
                                                  << "0|账号或密码错误";
    }
    void detailsRefusals() {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QCOMPARE(api(130, target.toStdString()), expected);
    }

    // ---- recharge and withdrawal records ----
    void rechargeRecordsNewestFirst() {
        // Records are separated by "|" and fields by ",", with no separator after the last record.
        // A user without recharges gets an empty body, not the "0|0.00|" of the detail lists.
        QCOMPARE(
            api(130, auth("/cz_mx/")),
            QStringLiteral("10LQZ9Y8X7W6V5U4T3S2R1Q9P8N7M6K5,10.00,卡密充值,2026-01-09 20:41:37,充值成功|"
                           "20LQA1B2C3D4E5F6G7H8J9K1M2N3P4Q5,20.00,卡密充值,2026-01-02 10:15:00,充值成功"));
        QCOMPARE(api(130, auth("/cz_mx/", "demo02", "demo456")), QString());
    }
    void withdrawalRecordsNewestFirst() {
        // The separators are the other way round from the recharge records: "," between records
        // and "|" between fields.
        QCOMPARE(api(288, auth("/tx_mx/")),
                 QStringLiteral("张三|demo01@example.com|30.00|2026-01-10 09:30:12|已到账|加急|支付宝,"
                                "张三|demo01@example.com|20.00|2026-01-04 11:00:00|已到账|普通|支付宝"));
        QCOMPARE(api(288, "/tx_mx/username=demo01&password=x"), QStringLiteral("0|账号或密码错误"));
    }
};

// Runs the tests with a core application, without a GUI. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SimRecordsTest)
#include "sim_records_test.moc"
