// The test side of the simulated platform: the request log (raw bytes), scripted replies, each fault mode,
// several platforms at once on different loopback addresses, many clients at once, start/stop.
#include "raw_http.h"
#include "sim/platform.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

const std::string kAddress = "127.0.32.1";
using namespace std::chrono;

// Relies on gbkToUtf8() putting U+FFFD (EF BF BD in UTF-8) where bytes cannot be decoded. An empty
// string counts as valid.
bool isValidGbk(const std::string& bytes) {
    return sim::gbkToUtf8(bytes).find("\xEF\xBF\xBD") == std::string::npos;
}

}  // namespace

class SimControlTest : public QObject {
    Q_OBJECT

    std::unique_ptr<sim::Platform> p;

    // Takes the service port and lets the platform map it to the port it really listens on;
    // service port 82, for example, is reached on 18082. The timeout matters for the fault tests,
    // where an answer may come late or not at all.
    rawhttp::Response get(int servicePort, const std::string& target, int timeoutMs = 5000) {
        return rawhttp::get(kAddress, p->listenPort(servicePort), target, timeoutMs);
    }
    // The parameters follow the last slash of the path directly, with no question mark. The result
    // is a complete target for port 82.
    static std::string sign(const std::string& pw = "demo123") {
        return "/sign/username=demo01&password=" + pw;
    }

private Q_SLOTS:
    void init() {
        sim::Options o;
        o.address = kAddress;
        // With a negative delay no SMS arrives by itself, so a rental changes only when a test
        // asks for it.
        o.smsDelayMs = -1;
        p = std::make_unique<sim::Platform>(o);
        QVERIFY(p->start());
    }
    // Destroying the platform frees its ports. The next init() binds the same address again and
    // would fail while they are held.
    void cleanup() { p.reset(); }

    // ---- request log ----
    void logKeepsRawBytes() {
        // Gives the four bytes B1 B1 BE A9, which go into the target as they are, without percent
        // escapes.
        const std::string region = sim::utf8ToGbk("北京");
        const std::string target =
            "/yh_qh/username=demo01&password=demo123&id=1001&operator=1&region=" + region +
            "&card=&loop=1&filer=165|170|";
        // The two clock readings bracket both requests. They come from steady_clock like the
        // logged times, so a change of the system time cannot upset the comparison.
        const auto before = steady_clock::now();
        QVERIFY(get(81, target).complete());
        const std::string fav = "/xiangmu_shouchan/username=demo01&password=demo123&id=1004#c-" +
                                sim::utf8ToGbk("视频甲") + "#c-0.60";
        QVERIFY(get(83, fav).complete());
        const auto after = steady_clock::now();

        const auto all = p->requests();
        QCOMPARE(all.size(), size_t(2));
        // The log names the service port, 81, not the port the socket was really connected to.
        QCOMPARE(all[0].servicePort, 81);
        QCOMPARE(QByteArray::fromStdString(all[0].target), QByteArray::fromStdString(target));
        // The bytes are written out here so that the check does not depend on utf8ToGbk(), which
        // also built the target.
        QVERIFY(QByteArray::fromStdString(all[0].target).contains("region=\xB1\xB1\xBE\xA9&card="));
        QCOMPARE(all[0].path, std::string("/yh_qh/"));
        QVERIFY(all[0].time >= before && all[0].time <= after);
        QCOMPARE(all[1].servicePort, 83);
        QCOMPARE(QByteArray::fromStdString(all[1].target), QByteArray::fromStdString(fav));
        QVERIFY(all[1].time >= all[0].time);

        // Without a port, requestsTo() counts the path on whichever port it came in. With a port
        // it has to match too: the one /yh_qh/ request is found under 81 and not under 1500.
        QCOMPARE(p->requestsTo("/xiangmu_shouchan/").size(), size_t(1));
        QCOMPARE(p->requestsTo("/yh_qh/", 81).size(), size_t(1));
        QCOMPARE(p->requestsTo("/yh_qh/", 1500).size(), size_t(0));
        p->clearRequests();
        QVERIFY(p->requests().empty());
    }
    void logRecordsWebAndUnknownPaths() {
        QVERIFY(get(sim::kWebService, "/1/ip.txt").complete());
        QVERIFY(get(82, "/what/ever").complete());
        QVERIFY(get(1500, "/yh_qh/liebiao_ss/username=a&password=b&ss=x").complete());
        const auto all = p->requests();
        QCOMPARE(all.size(), size_t(3));
        QCOMPARE(all[0].servicePort, sim::kWebService);
        QCOMPARE(all[0].path, std::string("/1/ip.txt"));
        // A target that matches no known path is still logged, with an empty path and its full
        // target, so a test can see what a client sent by mistake.
        QCOMPARE(all[1].path, std::string());
        QCOMPARE(all[1].target, std::string("/what/ever"));
        QCOMPARE(all[2].servicePort, 1500);
        QCOMPARE(all[2].path, std::string("/yh_qh/liebiao_ss/"));  // longest known path
    }

    // ---- scripted replies ----
    void scriptedRepliesAreOneShotFifo() {
        // The three values are body, status and delay in milliseconds. Replies queued for one path
        // are used in the order they were added, one per request.
        p->scriptNextReply("/sign/", {"first", 200, 0});
        p->scriptNextReply("/sign/", {"second", 503, 0});
        auto a = get(82, sign());
        QCOMPARE(a.body, std::string("first"));
        auto b = get(82, sign());
        QCOMPARE(b.status, 503);
        QCOMPARE(b.body, std::string("second"));
        auto c = get(82, sign());
        // A successful /sign/ answer has 11 fields, hence 10 bars between them.
        QCOMPARE(QString::fromStdString(c.body).count('|'), 10);  // the real answer again
    }
    void scriptedReplyPerPortAndDelay() {
        // The last argument ties the reply to port 1500. The request on port 81 goes to the same
        // path but must neither receive the reply nor use it up, which the following request on
        // 1500 shows.
        p->scriptNextReply("/yh_qh/", {"0|channel two", 200, 0}, 1500);
        QVERIFY(get(81, "/yh_qh/username=demo01&password=demo123&id=1001").body != "0|channel two");
        QCOMPARE(get(1500, "/yh_qh/username=demo01&password=demo123").body, std::string("0|channel two"));
        // The delay of 300 ms belongs to this one reply, and only the lower bound is checked,
        // since a busy machine may add to it.
        p->scriptNextReply("/1/1.txt", {"10.1.1.1:80", 200, 300});
        const auto t0 = steady_clock::now();
        QCOMPARE(get(sim::kWebService, "/1/1.txt").body, std::string("10.1.1.1:80"));
        QVERIFY(steady_clock::now() - t0 >= milliseconds(300));
    }

    // ---- faults ----
    void faultNoAnswer() {
        p->setFault("/sign/", sim::NoAnswer{});
        const auto r = get(82, sign());
        QVERIFY(r.connected);
        QVERIFY(!r.gotBytes);
        QCOMPARE(p->requestsTo("/sign/").size(), size_t(1));  // it did arrive
        p->clearFault("/sign/");
        QVERIFY(get(82, sign()).complete());
    }
    void faultDelay() {
        p->setFault("/yh_gx/", sim::Delay{400});
        const auto t0 = steady_clock::now();
        const auto r = get(85, "/yh_gx/username=demo01&password=demo123");
        QVERIFY(steady_clock::now() - t0 >= milliseconds(400));
        QCOMPARE(r.body, std::string("100.00|65.20"));
        // A client that gives up earlier sees nothing.
        const auto early = get(85, "/yh_gx/username=demo01&password=demo123", 100);
        QVERIFY(!early.gotBytes);
    }
    void faultDelayDoesNotBlockOthers() {
        p->setFault("/yh_gx/", sim::Delay{1500});
        std::thread slow([this] { get(85, "/yh_gx/username=demo01&password=demo123"); });
        std::this_thread::sleep_for(milliseconds(100));
        const auto t0 = steady_clock::now();
        QVERIFY(get(82, sign()).complete());
        QVERIFY(steady_clock::now() - t0 < milliseconds(1000));
        slow.join();
    }
    void faultCutBody() {
        p->setFault("/sign/", sim::CutBody{});
        const auto r = get(82, sign());
        QVERIFY(r.headerComplete);
        QCOMPARE(r.status, 200);
        QVERIFY(r.contentLength > long(r.body.size()));
        QVERIFY(!r.complete());
    }
    void faultGarbage() {
        p->setFault("/yh_qm/", sim::Garbage{});
        const auto r = get(38123, "/yh_qm/username=demo01&password=demo123&id=1001&phone=1");
        QVERIFY(r.complete());
        QVERIFY(!r.body.empty());
        QVERIFY(!isValidGbk(r.body));
    }
    void faultErrorStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500 with text") << 500 << QByteArray("Internal Server Error");
        QTest::newRow("404 empty") << 404 << QByteArray();
        QTest::newRow("502 gbk") << 502 << QByteArray::fromStdString(sim::utf8ToGbk("网关错误"));
    }
    void faultErrorStatus() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        p->setFault("/sign/", sim::ErrorStatus{status, body.toStdString()});
        const auto r = get(82, sign());
        QVERIFY(r.complete());
        QCOMPARE(r.status, status);
        QCOMPARE(QByteArray::fromStdString(r.body), body);
    }
    void faultForEveryPath() {
        p->setFault("*", sim::ErrorStatus{503, "down"});
        QCOMPARE(get(82, sign()).status, 503);
        QCOMPARE(get(sim::kWebService, "/1/1.txt").status, 503);
        QCOMPARE(get(83, "/nope").status, 503);
        // A path's own fault wins over "*".
        p->setFault("/1/ip.txt", sim::Delay{0});
        QCOMPARE(get(sim::kWebService, "/1/ip.txt").body, std::string("127.0.32.1"));
        p->clearFaults();
        QCOMPARE(get(82, sign()).status, 200);
    }
    void faultForSomeRequestsOnly() {
        p->setFault("/1/1.txt", sim::NoAnswer{}, 2);
        QVERIFY(!get(sim::kWebService, "/1/1.txt").gotBytes);
        QVERIFY(!get(sim::kWebService, "/1/1.txt").gotBytes);
        QCOMPARE(get(sim::kWebService, "/1/1.txt").body,
                 kAddress + ":" + std::to_string(p->listenPort(sim::kWebService)));
    }
    void faultsKeepScriptedReplies() {
        p->scriptNextReply("/sign/", {"scripted", 200, 0});
        p->setFault("/sign/", sim::NoAnswer{}, 1);
        QVERIFY(!get(82, sign()).gotBytes);
        QCOMPARE(get(82, sign()).body, std::string("scripted"));
    }

    // ---- several platforms, many clients, start/stop ----
    void twoPlatformsOnDifferentAddresses() {
        sim::Options a;
        a.address = "127.0.33.1";
        sim::Options b = a;
        b.address = "127.0.33.2";
        b.demoData = false;
        // Both on the same ports, each on its own address.
        sim::Platform pa(a);
        QVERIFY(pa.start());
        a.portOffset = b.portOffset = pa.portOffset();
        a.webPort = b.webPort = pa.listenPort(sim::kWebService);
        sim::Platform pb(b);
        QVERIFY(pb.start());
        const int web = pa.listenPort(sim::kWebService);
        QCOMPARE(pb.listenPort(sim::kWebService), web);
        QCOMPARE(pa.webHost(), "127.0.33.1:" + std::to_string(web));
        QCOMPARE(pb.apiHost(), std::string("127.0.33.2"));
        QCOMPARE(rawhttp::get("127.0.33.1", web, "/1/1.txt").body, pa.webHost());
        QCOMPARE(rawhttp::get("127.0.33.2", web, "/1/1.txt").body, pb.webHost());
        const int sign82 = pa.listenPort(82);
        QCOMPARE(QString::fromStdString(rawhttp::get("127.0.33.1", sign82, sign()).body).count('|'), 10);
        QVERIFY(QString::fromStdString(rawhttp::get("127.0.33.2", sign82, sign()).body).count('|') < 10);
        QCOMPARE(pa.requests().size(), size_t(2));
        QCOMPARE(pb.requests().size(), size_t(2));
        // The same address and ports again: taken.
        sim::Platform clash(a);
        QVERIFY(!clash.start());
    }
    // With the ports left to it, every platform gets ports of its own, even on one address, and names
    // them in its web files.
    void chosenPortsNeverClash() {
        sim::Options o;
        o.address = "127.0.33.4";
        std::vector<std::unique_ptr<sim::Platform>> platforms;
        std::set<int> taken;
        for (int i = 0; i < 4; ++i) {
            platforms.push_back(std::make_unique<sim::Platform>(o));
            sim::Platform& one = *platforms.back();
            QVERIFY(one.start());
            QVERIFY(one.portOffset() >= 0);
            for (int port : sim::kServicePorts) {
                QCOMPARE(one.listenPort(port), port + one.portOffset());
                QVERIFY(taken.insert(one.listenPort(port)).second);
            }
            const int web = one.listenPort(sim::kWebService);
            QVERIFY(web > 0);
            QVERIFY(taken.insert(web).second);
            QCOMPARE(one.webHost(), "127.0.33.4:" + std::to_string(web));
            QCOMPARE(rawhttp::get(o.address, web, "/1/1.txt").body, one.webHost());
            QCOMPARE(rawhttp::get(o.address, web, "/1/yaoqinglianjie.txt").body,
                     "http://" + one.webHost() + "/zc/?uid=");
            QCOMPARE(rawhttp::get(o.address, one.listenPort(85), "/yh_gx/username=demo01&password=demo123").body,
                     std::string("100.00|65.20"));
        }
    }
    void onlyLoopback_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("any") << "0.0.0.0";
        QTest::newRow("private") << "10.0.0.1";
        QTest::newRow("not an address") << "localhost";
        QTest::newRow("v6") << "::1";
    }
    void onlyLoopback() {
        QFETCH(QString, address);
        sim::Options o;
        o.address = address.toStdString();
        sim::Platform x(o);
        QVERIFY(!x.start());
    }
    void portsOutOfRangeRefused() {
        sim::Options o;
        o.address = "127.0.33.3";
        o.portOffset = 30000;  // 38123 + 30000 > 65535
        sim::Platform x(o);
        QVERIFY(!x.start());
    }
    void manyClientsAtOnce() {
        std::atomic<int> ok{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 10; ++i) {
                    const int port = sim::kServicePorts[(t + i) % 13];
                    const auto r = rawhttp::get(kAddress, p->listenPort(port),
                                                i % 2 ? sign() : "/yh_gx/username=demo01&password=demo123");
                    if (r.complete() && r.status == 200) ++ok;
                }
            });
        }
        for (auto& t : threads) t.join();
        QCOMPARE(ok.load(), 160);
        QCOMPARE(p->requests().size(), size_t(160));
    }
    void keepAliveServesSeveralRequests() {
        const std::string one = "GET " + sign() + " HTTP/1.1\r\nHost: x\r\n\r\n";
        const std::string two =
            "GET /yh_gx/username=demo01&password=demo123 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        // Both requests pipelined on one connection (the second on port 82 answers "0|参数错误").
        const auto r = rawhttp::exchange(kAddress, p->listenPort(82), one + two, 3000, true);
        QVERIFY(r.complete());
        QCOMPARE(QByteArray::fromStdString(r.raw).count("HTTP/1.1 200 OK\r\n"), 2);
        QVERIFY(QByteArray::fromStdString(r.raw).contains("Connection: keep-alive"));
        QCOMPARE(p->requests().size(), size_t(2));
    }
    void stopAndStartAgain() {
        p->stop();
        QVERIFY(!p->running());
        QVERIFY(!get(82, sign(), 500).connected);
        QVERIFY(p->start());
        QVERIFY(get(82, sign()).complete());
    }
    // The faults reachable over the control interface, as a person trying the client would set them.
    void controlFaults_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("effect");
        QTest::newRow("no answer") << "path=/yh_gx/&kind=no-answer"
                                   << "nothing";
        QTest::newRow("delay") << "path=/yh_gx/&kind=delay&ms=300"
                               << "late";
        QTest::newRow("cut body") << "path=/yh_gx/&kind=cut-body"
                                  << "cut";
        QTest::newRow("garbage") << "path=/yh_gx/&kind=garbage"
                                 << "garbage";
        QTest::newRow("error status") << "path=/yh_gx/&kind=error-status&status=503&body=%E5%81%9C"
                                      << "503";
        QTest::newRow("every path") << "path=*&kind=error-status&status=500"
                                    << "500";
        QTest::newRow("interim") << "path=/yh_gx/&kind=interim"
                                 << "interim";
        QTest::newRow("trickle") << "path=/yh_gx/&kind=trickle&piece=8&every=40&total=60"
                                 << "trickle";
        QTest::newRow("huge body") << "path=/yh_gx/&kind=huge-body&bytes=300000"
                                   << "huge";
        QTest::newRow("redirect loop") << "path=/yh_gx/&kind=redirect-loop"
                                       << "redirect";
    }
    void controlFaults() {
        QFETCH(QString, query);
        QFETCH(QString, effect);
        const auto set = get(sim::kWebService, "/_sim/fault?" + query.toStdString() + "&times=1");
        QCOMPARE(set.body, std::string("ok\n"));
        const auto t0 = steady_clock::now();
        const auto r = get(85, "/yh_gx/username=demo01&password=demo123", 3000);
        const auto took = duration_cast<milliseconds>(steady_clock::now() - t0).count();
        if (effect == "nothing") {
            QVERIFY(!r.gotBytes);
        } else if (effect == "late") {
            QVERIFY(r.complete() && took >= 280);
            QCOMPARE(r.body, std::string("100.00|65.20"));
        } else if (effect == "cut") {
            QVERIFY(r.headerComplete && !r.complete());
        } else if (effect == "garbage") {
            QVERIFY(r.complete() && !isValidGbk(r.body));
        } else if (effect == "interim") {
            QVERIFY(r.raw.starts_with("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 "));
            QVERIFY(r.raw.ends_with("\r\n\r\n100.00|65.20"));
        } else if (effect == "trickle" || effect == "huge") {
            const size_t total = effect == "trickle" ? 60 : 300000;
            // The handler's answer first, then filler lines, up to the announced length.
            QVERIFY(r.complete());
            QCOMPARE(r.body.size(), total);
            QVERIFY(r.body.starts_with("100.00|65.20"));
            QCOMPARE(r.body.find_first_not_of("x\n", 12), std::string::npos);
            if (effect == "trickle") QVERIFY(took >= 200);
        } else if (effect == "redirect") {
            QCOMPARE(r.status, 302);
            QVERIFY(r.headers.find("Location: /yh_gx/username=demo01&password=demo123\r\n") != std::string::npos);
        } else {
            QCOMPARE(r.status, effect.toInt());
            if (effect == "503") QCOMPARE(r.body, std::string("\xE5\x81\x9C"));
        }
        // times=1: the next request is served normally.
        QCOMPARE(get(85, "/yh_gx/username=demo01&password=demo123").body, std::string("100.00|65.20"));
    }
    void controlFaultsUntilCleared() {
        QCOMPARE(get(sim::kWebService, "/_sim/fault?path=/sign/&kind=error-status&status=502").body,
                 std::string("ok\n"));
        QCOMPARE(get(82, sign()).status, 502);
        QCOMPARE(get(82, sign()).status, 502);
        QCOMPARE(get(sim::kWebService, "/_sim/clear-faults?path=/sign/").body, std::string("ok\n"));
        QCOMPARE(get(82, sign()).status, 200);
        QCOMPARE(get(sim::kWebService, "/_sim/fault?path=*&kind=no-answer").body, std::string("ok\n"));
        QVERIFY(!get(82, sign()).gotBytes);
        QCOMPARE(get(sim::kWebService, "/_sim/clear-faults").body, std::string("ok\n"));
        QCOMPARE(get(82, sign()).status, 200);
    }
    void controlFaultRefusals_data() {
        QTest::addColumn<QString>("query");
        QTest::newRow("no path") << "kind=garbage";
        QTest::newRow("unknown kind") << "path=/sign/&kind=explode";
        QTest::newRow("delay without ms") << "path=/sign/&kind=delay";
        QTest::newRow("status out of range") << "path=/sign/&kind=error-status&status=42";
        QTest::newRow("times 0") << "path=/sign/&kind=garbage&times=0";
    }
    void controlFaultRefusals() {
        QFETCH(QString, query);
        QCOMPARE(get(sim::kWebService, "/_sim/fault?" + query.toStdString()).status, 400);
        QCOMPARE(get(82, sign()).status, 200);
    }
    void controlDelaysAndSendResult() {
        p->setNumberPool({{"13800000001", 1, "北京", 2}});
        QCOMPARE(get(sim::kWebService, "/_sim/delays?sms=0&send=-1").body, std::string("ok\n"));
        QVERIFY(get(81, "/yh_qh/username=demo01&password=demo123&id=1001&phone=13800000001")
                    .body.starts_with("1|"));
        QTRY_VERIFY(p->rentals().at(0).sms.has_value());
        QVERIFY(get(107, "/yh_sf/username=demo01&password=demo123&id=1001&phone=13800000001").complete());
        QVERIFY(get(81, "/yh_qh/username=demo01&password=demo123&id=1101&phone=13800000001")
                    .body.starts_with("1|"));
        QCOMPARE(get(sim::kWebService, "/_sim/send-result?phone=13800000001&ok=1").body,
                 std::string("no submitted send rental\n"));
        QVERIFY(
            get(1780,
                "/fdx_tj/username=demo01&password=demo123&id=1101&send=10690001&phone=13800000001&content=a")
                .complete());
        QCOMPARE(get(sim::kWebService, "/_sim/send-result?phone=13800000001&ok=0").body, std::string("ok\n"));
        QCOMPARE(*p->rentals().at(0).sendSucceeded, false);
        QCOMPARE(get(sim::kWebService, "/_sim/delays?sms=soon").status, 400);
        QCOMPARE(get(sim::kWebService, "/_sim/send-result?phone=13800000001&ok=yes").status, 400);
        const auto help = get(sim::kWebService, "/_sim/");
        QCOMPARE(help.status, 404);
        for (const char* kind : {"no-answer", "delay", "cut-body", "garbage", "error-status", "interim", "trickle",
                                 "huge-body", "redirect-loop"}) {
            QVERIFY2(help.body.find(kind) != std::string::npos, kind);
        }
    }
    void controlInterface() {
        p->setNumberPool({{"13800000001", 1, "北京", 2}});
        QVERIFY(get(81, "/yh_qh/username=demo01&password=demo123&id=1001&phone=13800000001")
                    .body.rfind("1|", 0) == 0);
        QCOMPARE(get(sim::kWebService, "/_sim/sms?phone=13800000001").body, std::string("ok\n"));
        QVERIFY(p->rentals().at(0).sms.has_value());
        QCOMPARE(get(sim::kWebService, "/_sim/sms?phone=1").body, std::string("not rented\n"));
        const auto log = get(sim::kWebService, "/_sim/requests").body;
        QVERIFY(QByteArray::fromStdString(log).contains("81 /yh_qh/username=demo01"));
        QCOMPARE(p->requests().size(), size_t(1));  // control requests are not logged
    }
};

// A console application object is enough here, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(SimControlTest)
#include "sim_control_test.moc"
