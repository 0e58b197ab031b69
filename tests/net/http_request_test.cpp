#include <QTest>

#include "net/transfer.h"
#include "run_to_end.h"
#include "net/gbk.h"
#include "net/http_request.h"
#include "raw_http_server.h"

using namespace net;

namespace {

QByteArray headerOf(const QByteArray& request, const QByteArray& name) {
    return headerValue(request, name);
}

}  // namespace

class HttpRequestTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Requests to the loopback server must not go through a proxy of the machine.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"}) qunsetenv(name);
    }

    void targetGoesOnTheWireByteForByte_data() {
        QTest::addColumn<QString>("pathAndQuery");
        QTest::addColumn<QByteArray>("wireTarget");
        // The two Chinese characters become D5 C5 and C8 FD, while the ampersand, equals sign and
        // hash stay as they are. The hash does not start a fragment here, so the text after it is
        // sent too.
        QTest::newRow("GBK, &, =, #") << "/yh_qh/username=张三&password=a#b&id=1"
                                      << QByteArray("/yh_qh/username=\xD5\xC5\xC8\xFD&password=a#b&id=1");
        // A space would end the target in the request line, so it is the one character of this row
        // that is escaped; the Chinese around it is sent as raw GBK bytes.
        QTest::newRow("space escaped")
            << "/liebiao_xm/ss=微 信" << QByteArray("/liebiao_xm/ss=\xCE\xA2%20\xD0\xC5");
        // Sent raw, the line break would end the request line and turn the rest into a header of
        // its own. Escaped, it remains part of the target.
        QTest::newRow("CR LF cannot inject a header")
            << "/sign/username=a\r\nX-Injected: 1" << QByteArray("/sign/username=a%0D%0AX-Injected:%201");
        // Percent signs are not escaped again, so text that a caller has already encoded passes
        // through unchanged.
        QTest::newRow("percent text stays") << "/a/x=%E4%BD%A0" << QByteArray("/a/x=%E4%BD%A0");
        QTest::newRow("unencodable as ?")
            << QString("/a/x=") + QString::fromUcs4(U"\U0001F600") << QByteArray("/a/x=?");
    }
    void targetGoesOnTheWireByteForByte() {
        QFETCH(QString, pathAndQuery);
        QFETCH(QByteArray, wireTarget);
        RawHttpServer server([](const QByteArray&) { return RawHttpServer::response(200, "ok"); });
        HttpRequest request;
        request.setTimeouts(5000, 5000, 5000, 5000);
        // The address is given without a scheme, which open() accepts.
        request.open("GET", "127.0.0.1:" + QString::number(server.port()) + pathAndQuery);
        QVERIFY(runToEnd(request.send()));
        QCOMPARE(request.bodyText(), "ok");
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requestLine(0), "GET " + wireTarget + " HTTP/1.1");
        QVERIFY(headerOf(server.requests()[0], "X-Injected").isEmpty());
    }

    void sendAddsTheAutomaticHeaders() {
        RawHttpServer server([](const QByteArray&) { return RawHttpServer::response(200, "ok"); });
        HttpRequest request;
        request.open("GET", server.base() + "/get");
        QVERIFY(runToEnd(request.send()));
        // The same object is opened again for each request. The method is given in lower case and
        // must arrive as POST.
        request.open("post", server.base() + "/post");
        QVERIFY(runToEnd(request.send()));
        request.open("GET", server.base() + "/body");
        // A GET with a body also gets the form Content-Type, while the plain GET above gets none.
        QVERIFY(runToEnd(request.send("a=1")));
        request.open("GET", server.base() + "/own");
        // The header is set after open() and before send(), and it takes the place of the
        // automatic User-Agent.
        request.setRequestHeader("User-Agent", "own");
        QVERIFY(runToEnd(request.send()));

        const QList<QByteArray> seen = server.requests();
        QCOMPARE(seen.size(), 4);
        QCOMPARE(headerOf(seen[0], "User-Agent"),
                 QByteArray("Mozilla/5.0 (compatible; MSIE 10.0; Windows NT 6.2)"));
        QVERIFY(headerOf(seen[0], "Content-Type").isEmpty());
        QVERIFY(seen[1].startsWith("POST /post "));
        QCOMPARE(headerOf(seen[1], "Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(headerOf(seen[2], "Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QVERIFY(seen[2].endsWith("\r\n\r\na=1"));
        QCOMPARE(headerOf(seen[3], "User-Agent"), QByteArray("own"));
    }

    void deadPortGivesAnEmptyBody() {
        HttpRequest request;
        request.setTimeouts(15000, 15000, 15000, 15000);
        const RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        request.open("GET", "127.0.0.1:" + QString::number(refusing.port()) + "/sign/");
        QVERIFY(!runToEnd(request.send()));
        QCOMPARE(request.bodyText(), QString());
        QCOMPARE(request.status(), 0);
    }

    void silentHostEndsAtTheTimeouts() {
        RawHttpServer server([](const QByteArray&) { return QByteArray(); });
        HttpRequest request;
        request.setTimeouts(500, 500, 500, 500);
        request.open("GET", server.base() + "/yh_qm/");
        QVERIFY(!runToEnd(request.send()));
        QCOMPARE(request.bodyBytes(), QByteArray());
        // The server did get the request, so the failure comes from waiting for the answer. A
        // count of one also shows that a timed-out request is not sent again.
        QCOMPARE(server.requests().size(), 1);
    }

    void errorStatusKeepsItsBody() {
        RawHttpServer server(
            [](const QByteArray&) { return RawHttpServer::response(500, "\xB4\xED\xCE\xF3"); });
        HttpRequest request;
        request.open("GET", server.base() + "/x");
        // True even for status 500; callers that care about the status must ask for it.
        QVERIFY(runToEnd(request.send()));
        QCOMPARE(request.status(), 500);
        QCOMPARE(request.bodyText(), "错误");
    }

    void bodyOverTheCapIsCut() {
        // The server's handler refers to this array, so it has to be declared before the server
        // and outlive it.
        const QByteArray big(kMaxBodyBytes + 100000, 'a');
        RawHttpServer server([&big](const QByteArray&) { return RawHttpServer::response(200, big); });
        HttpRequest request;
        request.open("GET", server.base() + "/big");
        // Cutting the body is not an error: send() still gives true, and the bytes kept are the
        // first kMaxBodyBytes of the answer.
        QVERIFY(runToEnd(request.send()));
        QCOMPARE(request.bodyBytes().size(), kMaxBodyBytes);
        QVERIFY(request.bodyBytes() == big.left(kMaxBodyBytes));
    }

    void bodyAtTheCapIsWhole() {
        const QByteArray exact(kMaxBodyBytes, 'b');
        RawHttpServer server([&exact](const QByteArray&) { return RawHttpServer::response(200, exact); });
        HttpRequest request;
        request.open("GET", server.base() + "/exact");
        QVERIFY(runToEnd(request.send()));
        // The boundary case: a body of exactly the cap loses nothing.
        QCOMPARE(request.bodyBytes().size(), kMaxBodyBytes);
    }

    void responseTextFollowsTheCharset_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The same character is expected throughout, from E4 BD A0 where the header says UTF-8 and
        // from C4 E3 where GBK applies, so a wrong choice of decoder changes the text.
        QTest::newRow("utf-8") << QByteArray("text/plain; charset=UTF-8") << QByteArray("\xE4\xBD\xA0")
                               << "你";
        // The quotes and the parameter after the charset must not become part of its name.
        QTest::newRow("quoted utf-8")
            << QByteArray("text/html; charset=\"utf-8\"; x=1") << QByteArray("\xE4\xBD\xA0") << "你";
        QTest::newRow("gbk") << QByteArray("text/plain; charset=gb2312") << QByteArray("\xC4\xE3") << "你";
        QTest::newRow("none is GBK") << QByteArray("text/plain") << QByteArray("\xC4\xE3") << "你";
        // An unknown charset is treated like a missing one and falls back to GBK.
        QTest::newRow("unknown is GBK")
            << QByteArray("text/plain; charset=x-nonsense") << QByteArray("\xC4\xE3") << "你";
    }
    void responseTextFollowsTheCharset() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        RawHttpServer server([&](const QByteArray&) {
            return RawHttpServer::response(200, body, "Content-Type: " + contentType + "\r\n");
        });
        HttpRequest request;
        request.open("GET", server.base() + "/t");
        QVERIFY(runToEnd(request.send()));
        QCOMPARE(request.responseText(), expected);
    }

    void utf8BodyReadsRightOnlyAsUtf8() {
        const QByteArray body = "\xE4\xBD\xA0\xE5\xA5\xBD";  // 你好 in UTF-8
        RawHttpServer server([&](const QByteArray&) { return RawHttpServer::response(200, body); });
        HttpRequest request;
        request.open("GET", server.base() + "/u");
        QVERIFY(runToEnd(request.send()));
        // The caller picks the decoder by picking the method: bodyUtf8Text() reads the bytes as
        // UTF-8 and bodyText() reads the same bytes as GBK, which gives other characters here.
        QCOMPARE(request.bodyUtf8Text(), "你好");
        QCOMPARE(request.bodyText(), fromGbk(body));
        QVERIFY(request.bodyText() != "你好");
    }

    void redirectsAreFollowedWithTheirOwnTarget() {
        RawHttpServer server([](const QByteArray& r) {
            if (r.startsWith("GET /start"))
                return RawHttpServer::response(302, "", "Location: /next/a=1&b=#x\r\n");
            return RawHttpServer::response(200, "there");
        });
        HttpRequest request;
        request.open("GET", server.base() + "/start");
        QVERIFY(runToEnd(request.send()));
        QCOMPARE(request.bodyText(), "there");
        QCOMPARE(server.requestLine(1), "GET /next/a=1&b=#x HTTP/1.1");
    }

    void endlessRedirectsFailAfterTwenty() {
        RawHttpServer server(
            [](const QByteArray&) { return RawHttpServer::response(302, "loop", "Location: /r\r\n"); });
        HttpRequest request;
        request.open("GET", server.base() + "/r");
        QVERIFY(!runToEnd(request.send()));
        QCOMPARE(request.status(), 0);
        QCOMPARE(request.failure(), TransferFailure::TooManyRedirects);
        QCOMPARE(failureText(request.failure()), QStringLiteral("重定向次数过多"));
        QVERIFY(request.bodyBytes().isEmpty());
        QCOMPARE(server.requests().size(), 1 + kMaxRedirects);
    }

    void plainHttpProxyGetsTheAbsoluteTarget() {
        RawHttpServer proxy([](const QByteArray&) { return RawHttpServer::response(200, "via proxy"); });
        qputenv("http_proxy", proxy.base());
        HttpRequest request;
        // The host name ends in .invalid, which is reserved and does not resolve, so an answer can
        // only have come through the proxy.
        request.open("GET", "platform.invalid:81/yh_qm/username=张&password=p#1");
        runToEnd(request.send());
        // Cleared before the checks, because a failing QCOMPARE leaves the function and the proxy
        // would then stay set for the tests that follow.
        qunsetenv("http_proxy");
        QCOMPARE(request.bodyText(), "via proxy");
        QCOMPARE(proxy.requestLine(0),
                 QByteArray("GET http://platform.invalid:81/yh_qm/username=\xD5\xC5&password=p#1 HTTP/1.1"));
    }

    void getTextIsTheClientsOneCall() {
        RawHttpServer server([](const QByteArray&) { return RawHttpServer::response(200, "bh:1.8"); });
        QCOMPARE(runToEnd(getText("127.0.0.1:" + QString::number(server.port()) + "/1/yhdbb.txt")), "bh:1.8");
        QCOMPARE(server.requestLine(0), "GET /1/yhdbb.txt HTTP/1.1");
        const RefusingPort refusing;
        QCOMPARE(runToEnd(getText("127.0.0.1:" + QString::number(refusing.port()) + "/1/yhdbb.txt")), QString());
    }

    void copiesAreIndependent() {
        // The answer is the path itself: in "GET /a HTTP/1.1" the two characters from position 4
        // are "/a".
        RawHttpServer server([](const QByteArray& r) { return RawHttpServer::response(200, r.mid(4, 2)); });
        HttpRequest first;
        first.open("GET", server.base() + "/a");
        // The copy is made after open(), so it starts with the first target. Opening it again must
        // not change the original.
        HttpRequest second = first;
        second.open("GET", server.base() + "/b");
        QVERIFY(runToEnd(first.send()));
        QCOMPARE(first.bodyText(), "/a");
        // The answer to the first request does not show up in the copy, which has not been sent
        // yet.
        QCOMPARE(second.bodyText(), QString());
        QVERIFY(runToEnd(second.send()));
        QCOMPARE(second.bodyText(), "/b");
    }

    void resetClearsTheResponse() {
        RawHttpServer server([](const QByteArray&) { return RawHttpServer::response(200, "x"); });
        HttpRequest request;
        request.open("GET", server.base() + "/a");
        QVERIFY(runToEnd(request.send()));
        request.reset();
        QCOMPARE(request.bodyBytes(), QByteArray());
        QCOMPARE(request.status(), 0);
        // The URL is cleared along with the answer.
        QCOMPARE(request.url(), QString());
    }
};

QTEST_GUILESS_MAIN(HttpRequestTest)
#include "http_request_test.moc"
