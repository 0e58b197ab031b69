#include <QTest>

#include "run_to_end.h"

#include "net/api_url.h"
#include "net/fetch_url.h"
#include "net/gbk.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "sim/platform.h"

using namespace net;

// The wire against the simulated platform: what the client builds is what the platform receives.
class PlatformWireTest : public QObject {
    Q_OBJECT

private:
    const QString host_ = QStringLiteral("127.0.77.41");
    std::unique_ptr<sim::Platform> platform_;

    static std::string bytes(const QByteArray& b) { return b.toStdString(); }

private Q_SLOTS:
    void initTestCase() {
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"}) qunsetenv(name);
        sim::Options options;
        options.address = host_.toStdString();
        platform_ = std::make_unique<sim::Platform>(options);
        QVERIFY(platform_->start());
        sim::User user;
        user.name = "张三";
        user.password = "p#1";
        user.contactQq = "10002";
        platform_->addUser(user);
    }
    void init() { platform_->clearRequests(); }

    void loginWithGbkNameAndHashInThePassword() {
        const QString url =
            buildApiUrl(serviceAddress(host_, Service::Address82, platform_->portOffset()), "/sign/", "张三", "p#1");
        const QStringList fields = splitFields(runToEnd(getText(url)), "|");
        QVERIFY2(fields.size() >= 6, qPrintable(fields.join('|')));
        QCOMPARE(fields[2], "张三");
        QCOMPARE(fields[5], "10002");

        const auto seen = platform_->requestsTo("/sign/", 82);
        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(seen[0].target, bytes("/sign/username=" + toGbk("张三") + "&password=p#1"));
    }

    void fetchUrlTargetArrivesAsBuilt() {
        const QString url = buildApiUrl(serviceAddress(host_, Service::Address1500, platform_->portOffset()),
                                        "/yh_qh/liebiao_ss/", "张三", "p#1", {{"ss", "聊天甲"}});
        runToEnd(fetchUrl(url, 10));
        const auto seen = platform_->requestsTo("/yh_qh/liebiao_ss/", 1500);
        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(seen[0].target, bytes("/yh_qh/liebiao_ss/username=" + toGbk("张三") +
                                       "&password=p#1&ss=" + toGbk("聊天甲")));
    }

    void webFileFromTheWebHost() {
        platform_->setWebFile("/1/yhdbb.txt", "bh:1.7 bh:1.8");
        const QString web = QString::fromStdString(platform_->webHost());
        // The marker occurs twice, and the text after the last one, "1.8", is expected.
        QCOMPARE(textAfterLast(runToEnd(getText(webFileUrl(web, "/1/yhdbb.txt"))), "bh:"), "1.8");
    }
};

QTEST_GUILESS_MAIN(PlatformWireTest)
#include "platform_wire_test.moc"
