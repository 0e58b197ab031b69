#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <condition_variable>
#include <mutex>

#include "net/http_request.h"
#include "net/name_lookup.h"
#include "net/transfer.h"
#include "raw_http_server.h"
#include "run_to_end.h"

using namespace net;

Q_DECLARE_METATYPE(RawHttpServer::Piece)
Q_DECLARE_METATYPE(net::TransferFailure)
Q_DECLARE_METATYPE(net::TimeoutSet)

namespace {

using Piece = RawHttpServer::Piece;

QByteArray finalAnswer(const QByteArray& body) {
    return RawHttpServer::response(200, body);
}

// A request with every time-out at `ms`, so the whole request ends at 4 × `ms`.
HttpRequest sentTo(const QByteArray& url, int ms) {
    HttpRequest request;
    request.setTimeouts(ms, ms, ms, ms);
    request.open("GET", QString::fromLatin1(url));
    runToEnd(request.send());
    return request;
}

// A look-up that hangs for "hung.test" until released, answers 127.0.0.1 for "good.test" and counts
// how often each name was asked.
struct HangingLookup {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    int hungCalls = 0;

    LookupResult operator()(const std::string& host) {
        if (host == "good.test") return LookupResult{{}, {asio::ip::make_address("127.0.0.1")}};
        if (host != "hung.test") return LookupResult{asio::error::host_not_found, {}};
        std::unique_lock lock(mutex);
        ++hungCalls;
        released.wait(lock, [this] { return open; });
        return LookupResult{asio::error::host_not_found, {}};
    }
    void release() {
        const std::lock_guard lock(mutex);
        open = true;
        released.notify_all();
    }
};

}  // namespace

// The engine against a peer that does what a hostile network does: interim answers, trickles, stalls,
// cut bodies, redirect loops, a proxy's own error page, a name look-up that never ends.
class HostileWireTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY", "no_proxy"})
            qunsetenv(name);
    }

    void interimAnswersArePassedOver_data() {
        QTest::addColumn<QByteArray>("interim");
        QTest::newRow("100 Continue") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n");
        QTest::newRow("two interim, with fields")
            << QByteArray("HTTP/1.1 100 Continue\r\nX-A: 1\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n");
        QTest::newRow("103 in its own write") << QByteArray("HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n");
    }
    void interimAnswersArePassedOver() {
        QFETCH(QByteArray, interim);
        RawHttpServer server([&](const QByteArray&) {
            return QList<Piece>{{0, interim}, {50, finalAnswer("1|13800000001|通道1|0.50")}};
        });
        const HttpRequest request = sentTo(server.base() + "/yh_qh/", 2000);
        QCOMPARE(request.status(), 200);
        QCOMPARE(request.bodyBytes(), QByteArray("1|13800000001|通道1|0.50"));
    }

    void switchingProtocolsIsNoAnswer() {
        RawHttpServer server([](const QByteArray&) {
            return QByteArray("HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n") + finalAnswer("1|x");
        });
        const HttpRequest request = sentTo(server.base() + "/yh_qh/", 2000);
        QCOMPARE(request.status(), 0);
        QCOMPARE(request.failure(), TransferFailure::Broken);
        QVERIFY(request.bodyBytes().isEmpty());
    }

    // No stall is long enough for the receive time-out, but the whole request has its own end.
    void trickleEndsAtTheWholeRequestsLimit() {
        RawHttpServer server([](const QByteArray&) {
            QList<Piece> pieces{{0, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"}};
            for (int i = 0; i < 100; ++i) pieces.append({50, QByteArray(24, 'x')});
            return pieces;
        });
        QElapsedTimer clock;
        clock.start();
        const HttpRequest request = sentTo(server.base() + "/yh_qm/", 200);
        const qint64 took = clock.elapsed();
        // Cut, not finished: the trickle would last 5 s and end with the whole body.
        QCOMPARE(request.failure(), TransferFailure::TimedOut);
        QCOMPARE(request.status(), 0);
        QVERIFY(request.bodyBytes().isEmpty());
        // Not before the whole request's limit (4 × 200 ms, less the resolving that a loopback
        // address skips); how soon after it is a figure for a benchmark, not a test.
        QVERIFY2(took >= 700, qPrintable(QString::number(took)));
    }

    void slowButSteadyBodyArrives() {
        RawHttpServer server([](const QByteArray&) {
            QList<Piece> pieces{{0, "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n"}};
            for (int i = 0; i < 4; ++i) pieces.append({120, QByteArray(10, char('a' + i))});
            return pieces;
        });
        const HttpRequest request = sentTo(server.base() + "/yh_qm/", 300);
        QCOMPARE(request.status(), 200);
        QCOMPARE(request.bodyBytes(), QByteArray(10, 'a') + QByteArray(10, 'b') + QByteArray(10, 'c') +
                                          QByteArray(10, 'd'));
    }

    void stalledOrCutBodyIsNoAnswer_data() {
        QTest::addColumn<QList<Piece>>("pieces");
        QTest::addColumn<TransferFailure>("failure");
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";
        QTest::newRow("stalled after half") << QList<Piece>{{0, head + QByteArray(50, 'x')}, {5000, "y"}}
                                            << TransferFailure::TimedOut;
        QTest::newRow("cut after half") << QList<Piece>{{0, head + QByteArray(50, 'x')}}
                                        << TransferFailure::Broken;
        QTest::newRow("stalled in the header") << QList<Piece>{{0, "HTTP/1.1 200 OK\r\nContent-Le"}, {5000, "y"}}
                                               << TransferFailure::TimedOut;
        QTest::newRow("chunked, cut before the last chunk")
            << QList<Piece>{{0, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n1|abc\r\n"}}
            << TransferFailure::Broken;
    }
    void stalledOrCutBodyIsNoAnswer() {
        QFETCH(QList<Piece>, pieces);
        QFETCH(TransferFailure, failure);
        RawHttpServer server([&](const QByteArray&) { return pieces; });
        const HttpRequest request = sentTo(server.base() + "/yh_sf/", 300);
        QCOMPARE(request.failure(), failure);
        QCOMPARE(request.status(), 0);
        QVERIFY(request.bodyBytes().isEmpty());
        // The client's text call reads the same: nothing answered.
        const TextAnswer answer = runToEnd(getAnswer(QString::fromLatin1(server.base() + "/yh_sf/"), 300));
        QVERIFY(!answer.answered);
        QVERIFY(answer.text.isEmpty());
    }

    void hugeBodyIsCutAtTheCapWithoutReadingTheRest() {
        // 100 MiB announced, written in 1 MiB pieces: the client reads to its cap and hangs up.
        RawHttpServer server([](const QByteArray&) {
            QList<Piece> pieces{{0, "HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n"}};
            for (int i = 0; i < 100; ++i) pieces.append({1, QByteArray(1024 * 1024, 'z')});
            return pieces;
        });
        const HttpRequest request = sentTo(server.base() + "/yh_qm/", 5000);
        QCOMPARE(request.status(), 200);
        QCOMPARE(request.bodyBytes().size(), kMaxBodyBytes);
    }

    void twentyRedirectsStillArrive() {
        RawHttpServer server([](const QByteArray& r) {
            const int hop = r.mid(6, r.indexOf(' ', 6) - 6).toInt();
            if (hop < kMaxRedirects)
                return RawHttpServer::response(302, "", "Location: /r" + QByteArray::number(hop + 1) + "\r\n");
            return RawHttpServer::response(200, "arrived");
        });
        const HttpRequest request = sentTo(server.base() + "/r0", 2000);
        QCOMPARE(request.bodyBytes(), QByteArray("arrived"));
        QCOMPARE(server.requests().size(), 1 + kMaxRedirects);
    }

    void proxysOwnErrorPageIsNoAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("answered");
        QTest::newRow("502 of the proxy") << 502 << false;
        QTest::newRow("504 of the proxy") << 504 << false;
        QTest::newRow("407 of the proxy") << 407 << false;
        QTest::newRow("500 passed on from the platform") << 500 << true;
        QTest::newRow("200") << 200 << true;
    }
    void proxysOwnErrorPageIsNoAnswer() {
        QFETCH(int, status);
        QFETCH(bool, answered);
        RawHttpServer proxy([status](const QByteArray&) {
            return RawHttpServer::response(status, "<html><body><h1>Proxy Error</h1></body></html>");
        });
        qputenv("http_proxy", proxy.base());
        const HttpRequest request = sentTo("http://platform.invalid:81/yh_qh/", 2000);
        qunsetenv("http_proxy");
        QCOMPARE(request.status() != 0, answered);
        QCOMPARE(request.failure(), answered ? TransferFailure::None : TransferFailure::ProxyFailed);
        QCOMPARE(request.bodyBytes().isEmpty(), !answered);
    }

    void proxyCredentialsGoAsBasicAuthorization_data() {
        QTest::addColumn<QByteArray>("userInfo");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("none") << QByteArray() << QByteArray();
        QTest::newRow("user and password") << QByteArray("alice:s3cret@") << "Basic " + QByteArray("alice:s3cret").toBase64();
        QTest::newRow("percent-encoded") << QByteArray("a%40b:p%3Aw%25@") << "Basic " + QByteArray("a@b:p:w%").toBase64();
        QTest::newRow("user only") << QByteArray("bob@") << "Basic " + QByteArray("bob:").toBase64();
    }
    void proxyCredentialsGoAsBasicAuthorization() {
        QFETCH(QByteArray, userInfo);
        QFETCH(QByteArray, expected);
        RawHttpServer proxy([](const QByteArray&) { return RawHttpServer::response(200, "ok"); });
        qputenv("http_proxy", "http://" + userInfo + "127.0.0.1:" + QByteArray::number(proxy.port()));
        const HttpRequest request = sentTo("http://platform.invalid:81/yh_qm/", 2000);
        qunsetenv("http_proxy");
        QCOMPARE(request.bodyBytes(), QByteArray("ok"));
        QCOMPARE(headerValue(proxy.requests().value(0), "Proxy-Authorization"), expected);
        // The credentials never reach the platform's Host line.
        QCOMPARE(headerValue(proxy.requests().value(0), "Host"), QByteArray("platform.invalid:81"));
    }

    void hungLookUpHoldsNeitherOtherNamesNorItsOwnWaiters() {
        auto lookup = std::make_shared<HangingLookup>();
        setNameLookup([lookup](const std::string& host) { return (*lookup)(host); });
        RawHttpServer server([](const QByteArray&) { return RawHttpServer::response(200, "good"); });

        // The look-up hangs until released below, so the request can only end here by its own limit.
        const HttpRequest hung = sentTo("http://hung.test:" + QByteArray::number(server.port()) + "/a", 300);
        QCOMPARE(hung.failure(), TransferFailure::HostUnknown);
        QCOMPARE(failureText(hung.failure()), QStringLiteral("无法解析服务器地址"));

        // The look-up still hangs; another name resolves meanwhile, and asking the hung one again
        // waits on the same look-up rather than a new one.
        const HttpRequest good = sentTo("http://good.test:" + QByteArray::number(server.port()) + "/b", 300);
        QCOMPARE(good.bodyBytes(), QByteArray("good"));
        const HttpRequest again = sentTo("http://hung.test:" + QByteArray::number(server.port()) + "/a", 300);
        QCOMPARE(again.failure(), TransferFailure::HostUnknown);
        {
            const std::lock_guard lock(lookup->mutex);
            QCOMPARE(lookup->hungCalls, 1);
        }
        lookup->release();
        setNameLookup(nullptr);
        QCOMPARE(server.requests().size(), 1);
    }

    // The look-up thread is nobody's to wait for: the process ends with its request failed, while the
    // look-up still hangs (it never returns: a wait for it would outlast any time-out here).
    void aHungLookUpHoldsNotTheExit() {
        QProcess driver;
        driver.start(QStringLiteral(HUNG_LOOKUP_DRIVER), {});
        QVERIFY(driver.waitForFinished(60000));
        QCOMPARE(driver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(driver.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(driver.readAllStandardOutput()).trimmed(), QStringLiteral("无法解析服务器地址"));
    }

    void wholeRequestLimitIsTheSumOfTheFour_data() {
        QTest::addColumn<TimeoutSet>("set");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("client's") << TimeoutSet{15000, 15000, 15000, 15000} << qint64(60000);
        QTest::newRow("defaults") << TimeoutSet{} << qint64(10000 + 15000 + 120000 + 300000);
        QTest::newRow("one without limit") << TimeoutSet{1000, 0, 1000, 1000} << qint64(0);
    }
    void wholeRequestLimitIsTheSumOfTheFour() {
        QFETCH(TimeoutSet, set);
        QFETCH(qint64, whole);
        QCOMPARE(set.wholeMs(), whole);
    }
};

QTEST_GUILESS_MAIN(HostileWireTest)
#include "hostile_wire_test.moc"
