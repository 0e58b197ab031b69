// The send-SMS road of the simulated platform: renting a send project, "/fdx_tj/", the result on
// "/yh_qm/" after the delay, release and blacklist of send rentals.
#include "sim_client.h"

#include <QStringList>
#include <QTest>

class SimSendTest : public QObject {
    Q_OBJECT

    simtest::Client c{"127.0.37.1"};
    // Looked up on each call, not kept as a reference, because resultComesAfterTheDelay stops the
    // client and starts it again in mid-test.
    sim::Platform& p() { return *c.platform; }
    QString api(int port, const std::string& t) { return c.api(port, t); }
    static std::string auth(const std::string& path) { return simtest::Client::auth(path); }

    // Rents a number of a send project with the send panel's form ("&loop=" empty before the first
    // click of its box); returns the number.
    QString rentSend(int id = 1101) {
        const QString a =
            api(81, auth("/yh_qh/") + "&id=" + std::to_string(id) + "&operator=&region=&card=&loop=");
        const QStringList f = a.split('|');
        // A refusal gives a null string, which releaseAndBlacklistSendRentals uses to detect that
        // no number was handed out.
        return f.value(0) == "1" ? f.value(1) : QString();
    }
    std::string submit(const QString& phone, const std::string& rest) {
        // rest must come last: the content may itself contain "&" and "=", and everything after
        // "&content=" belongs to it.
        return auth("/fdx_tj/") + "&id=1101&send=10690002&phone=" + phone.toStdString() + rest;
    }
    QString fetch(const QString& phone, int id = 1101) {
        // The id must be that of the rental's project; a number rented for 1103 is fetched with
        // 1103.
        return api(38123, auth("/yh_qm/") + "&id=" + std::to_string(id) + "&phone=" + phone.toStdString());
    }

private Q_SLOTS:
    void init() {
        QVERIFY(c.start());
        // Set after the start, as the pool belongs to the running platform. Rentals take the first
        // free number, so 13800000001 goes out before 13300000002.
        p().setNumberPool({{"13800000001", 1, "北京", 2}, {"13300000002", 3, "上海", 2}});
    }
    void cleanup() { c.stop(); }

    void rentSendProjectWithEmptyLoop() {
        const QString a = api(81, auth("/yh_qh/") + "&id=1101&operator=&region=&card=&loop=");
        QCOMPARE(a, QStringLiteral("1|13800000001|通道1|1.00"));
        // The price of 1.00 is charged on renting, as 100 cents, before any text is submitted.
        QCOMPARE(p().user("demo01")->balanceCents, 10000 - 100);
        // A send rental never receives an SMS.
        QVERIFY(!p().deliverSmsNow("13800000001"));
        // Start and end are checked separately because the bracketed time between them varies. The
        // leading "0" says that there is no result yet.
        QVERIFY(fetch("13800000001").endsWith("|未提交发送内容"));
        QVERIFY(fetch("13800000001").startsWith("0|[手机号码最后回码时间："));
    }
    void rentSendGivenNumberWithFilters() {
        // Asks for the second number in the pool by phone. The same request again is refused,
        // because the number is now in use.
        const QString a =
            api(81, auth("/yh_qh/") + "&id=1102&operator=&region=&card=&loop=2&phone=13300000002");
        QCOMPARE(a, QStringLiteral("1|13300000002|通道1|1.00"));
        QCOMPARE(api(81, auth("/yh_qh/") + "&id=1102&operator=&region=&card=&loop=2&phone=13300000002"),
                 QStringLiteral("0|号码已在使用中"));
    }

    void submitRefusals_data() {
        QTest::addColumn<QString>("rest");  // after "&id=1101" … built per row, "%P" = the rented phone
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrong password")
            << "/fdx_tj/username=demo01&password=x&id=1101&send=10690002&phone=%P&content=a"
            << "0|账号或密码错误";
        QTest::newRow("no send") << "/fdx_tj/username=demo01&password=demo123&id=1101&phone=%P&content=a"
                                 << "0|参数错误";
        QTest::newRow("no content")
            << "/fdx_tj/username=demo01&password=demo123&id=1101&send=10690002&phone=%P"
            << "0|参数错误";
        QTest::newRow("send number of another project")
            << "/fdx_tj/username=demo01&password=demo123&id=1101&send=10690003&phone=%P&content=a"
            << "0|提交失败，发送号码不正确";
        // Two escaped spaces count as empty content. The answer differs from that for a missing
        // content parameter, which is a parameter error.
        QTest::newRow("empty content")
            << "/fdx_tj/username=demo01&password=demo123&id=1101&send=10690001&phone=%P&content=%20%20"
            << "0|提交失败，发送内容不能为空";
        // This number is in the pool, but rentSend took the first one, so it has no rental.
        QTest::newRow("not rented")
            << "/fdx_tj/username=demo01&password=demo123&id=1101&send=10690001&phone=13300000002&content=a"
            << "0|提交失败，号码不存在或已释放";
        // The phone is rented, but for 1101; a rental is found by project and phone together.
        QTest::newRow("other project")
            << "/fdx_tj/username=demo01&password=demo123&id=1102&send=10690003&phone=%P&content=a"
            << "0|提交失败，号码不存在或已释放";
        QTest::newRow("receive project")
            << "/fdx_tj/username=demo01&password=demo123&id=1001&send=10690001&phone=%P&content=a"
            << "0|提交失败，该项目不是发送项目";
    }
    void submitRefusals() {
        QFETCH(QString, rest);
        QFETCH(QString, expected);
        const QString phone = rentSend();
        // The placeholder is filled in here because the phone is known only once the rental is
        // made.
        QCOMPARE(api(1780, rest.replace("%P", phone).toStdString()), expected);
        // After a refusal the rental still counts as not submitted, so a correct submission
        // remains possible.
        QVERIFY(fetch(phone).endsWith("|未提交发送内容"));
    }

    // The platform reads the content raw: "#" and "%" are data, "%25" stays three characters; only the
    // transport's escape of a space is undone. The GBK Chinese arrives as typed.
    void submitReadsTheContentRaw() {
        const QString phone = rentSend();
        QCOMPARE(api(1780, submit(phone, "&content=#123#优惠50%25%20x")), QStringLiteral("1|提交成功"));
        QCOMPARE(p().rentals().at(0).content, std::string("#123#优惠50%25 x"));
    }

    void submitKeepsContentAsTypedAndAnswersOnce() {
        const QString phone = rentSend();
        // "&", "=", "#" and the transport's escapes of space and CR LF stay part of the content.
        QCOMPARE(api(1780, submit(phone, "&content=注册%20码#1&x=2%20y%0D%0A")),
                 QStringLiteral("1|提交成功"));
        // "%20" arrives as a space and "%0D%0A" as CR LF, while "#1" and "&x=2" neither cut the
        // content short nor become parameters.
        QCOMPARE(p().rentals().at(0).content, std::string("注册 码#1&x=2 y\r\n"));
        QCOMPARE(p().rentals().at(0).sendNumber, std::string("10690002"));
        // A rental takes one submission; a second one is refused and the first stays in progress.
        QCOMPARE(api(1780, submit(phone, "&content=again")),
                 QStringLiteral("0|提交失败，该号码已提交过发送内容"));
        QVERIFY(fetch(phone).endsWith("|发送中，请稍候"));
        QVERIFY(fetch(phone).startsWith("0|"));
    }

    void resultComesAfterTheDelay() {
        c.stop();
        // Restarts with a delay of 300 in place of the one from init. The pool has to be set
        // again, since init filled it before the restart.
        QVERIFY(c.start(-1, 300));
        p().setNumberPool({{"13800000001", 1, "北京", 2}, {"13300000002", 3, "上海", 2}});
        const QString ok = rentSend(1101);
        const QString bad = rentSend(1103);
        QVERIFY(!ok.isEmpty() && !bad.isEmpty());
        QVERIFY(fetch(ok).endsWith("|未提交发送内容"));  // no result before the submission, however long
        // Past the 300 ms a result takes after a submission; the platform's delays are its own real
        // time, with no test clock (reason for this fixed wait).
        QTest::qWait(400);
        QVERIFY(fetch(ok).endsWith("|未提交发送内容"));
        QCOMPARE(api(1780, submit(ok, "&content=hello")), QStringLiteral("1|提交成功"));
        QCOMPARE(api(1780, auth("/fdx_tj/") + "&id=1103&send=10690005&phone=" + bad.toStdString() +
                               "&content=hello"),
                 QStringLiteral("1|提交成功"));
        // Has to be read before the delay has passed, so no slow step belongs between the
        // submissions and this line.
        QVERIFY(fetch(ok).endsWith("|发送中，请稍候"));
        // Polls until the result is there, so the test does not depend on its exact moment.
        QTRY_VERIFY_WITH_TIMEOUT(fetch(ok).startsWith("1|"), 3000);
        const QStringList f = fetch(ok).split('|');
        QCOMPARE(f.size(), 3);
        QVERIFY(f[1].startsWith("[手机号码最后回码时间："));
        QCOMPARE(f[2], QStringLiteral("发送成功"));
        // Project 1103 ends in a failed sending though its submission was accepted; acceptance
        // says nothing about the outcome.
        QTRY_COMPARE_WITH_TIMEOUT(fetch(bad, 1103).split('|').value(2), QStringLiteral("发送失败"), 3000);
    }

    void resultOnRequest() {
        const QString phone = rentSend();
        // Refused even with a successful outcome asked for, because there is no submitted text to
        // report on.
        QVERIFY(!p().deliverSendResultNow(phone.toStdString(), true));  // not submitted yet
        QCOMPARE(api(1780, submit(phone, "&content=x")), QStringLiteral("1|提交成功"));
        // The second argument chooses the outcome: false becomes a failed sending, available to
        // the next fetch without waiting.
        QVERIFY(p().deliverSendResultNow(phone.toStdString(), false));
        QCOMPARE(fetch(phone).split('|').value(2), QStringLiteral("发送失败"));
    }

    void releaseAndBlacklistSendRentals() {
        const QString a = rentSend();
        const QString b = rentSend();
        QCOMPARE(api(107, auth("/yh_sf/") + "&id=1101&phone=" + a.toStdString()),
                 QStringLiteral("1|释放成功"));
        QCOMPARE(api(107, auth("/yh_lh/") + "&id=1101&phone=" + b.toStdString()),
                 QStringLiteral("1|拉黑成功"));
        // Release and blacklisting both end the rental. They differ in what follows: the released
        // number can be rented again with loop=2, the blacklisted one cannot.
        QVERIFY(p().rentals().empty());
        QCOMPARE(fetch(a), QStringLiteral("0|号码不存在或已释放"));
        QCOMPARE(api(1780, submit(a, "&content=x")), QStringLiteral("0|提交失败，号码不存在或已释放"));
        // An empty loop skips numbers used before; the blacklisted one is never handed out again.
        QCOMPARE(rentSend(), QString());
        const std::string again = auth("/yh_qh/") + "&id=1101&operator=&region=&card=&loop=2";
        QCOMPARE(api(81, again), QStringLiteral("1|") + a + "|通道1|1.00");
        // The released number is rented again by the request before and the other one is
        // blacklisted, so the pool has nothing left.
        QCOMPARE(api(81, again), QStringLiteral("0|暂无可用号码"));
    }
};

QTEST_GUILESS_MAIN(SimSendTest)
#include "sim_send_test.moc"
