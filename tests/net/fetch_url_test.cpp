#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "net/cookie_store.h"
#include "net/transfer.h"
#include "run_to_end.h"
#include "net/fetch_url.h"
#include "raw_http_server.h"

using namespace net;

class FetchUrlTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase() {
        // A proxy set in the environment could take the requests away from the loopback servers.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"}) qunsetenv(name);
        QVERIFY(dir_.isValid());
    }
    // The rows of a data-driven test share one function name and therefore one cookie file.
    void init() { setCookieStoreFile(dir_.filePath(QTest::currentTestFunction())); }
    // Detaches the store from the temporary directory before the directory is removed together
    // with the test object.
    void cleanupTestCase() { setCookieStoreFile({}); }

    void sendsTheRawTargetAndTheDefaultHeaders() {
        RawHttpServer server(
            [](const QByteArray&) { return RawHttpServer::response(200, "{\"code\":200}"); });
        const QString url = "127.0.0.1:" + QString::number(server.port()) +
                            "/yh_qh/liebiao_ss/username=张&password=p#1&ss=微";
        QCOMPARE(runToEnd(fetchUrl(url, 10)), QByteArray("{\"code\":200}"));
        const QByteArray request = server.requests().value(0);
        QCOMPARE(server.requestLine(0),
                 QByteArray("GET /yh_qh/liebiao_ss/username=\xD5\xC5&password=p#1&ss=\xCE\xA2 HTTP/1.1"));
        // The scheme rule shows in the Referer: the URL as requested, with "http://" in front.
        QCOMPARE(headerValue(request, "Referer"),
                 "http://" + url.toLocal8Bit().replace("张", "\xD5\xC5").replace("微", "\xCE\xA2"));
        QCOMPARE(headerValue(request, "Accept-Language"), QByteArray("zh-cn"));
        QCOMPARE(headerValue(request, "User-Agent"),
                 QByteArray("Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)"));
        QVERIFY(headerValue(request, "Accept").startsWith("image/jpeg"));
        QCOMPARE(headerValue(request, "Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The store file of this test is new, so there is nothing to send yet.
        QVERIFY(headerValue(request, "Cookie").isEmpty());
    }

    void httpUrlIsKept() {
        RawHttpServer server([](const QByteArray&) { return RawHttpServer::response(200, "ok"); });
        QCOMPARE(runToEnd(fetchUrl(server.base() + "/a", 10)), QByteArray("ok"));
        // A scheme that is already there is not added a second time.
        QCOMPARE(headerValue(server.requests().value(0), "Referer"), server.base() + "/a");
    }

    void extraHeadersReplaceTheDefaultBlock() {
        RawHttpServer server([](const QByteArray&) { return RawHttpServer::response(200, "ok"); });
        FetchOptions options;
        // The first line has a second colon, which must stay in the value. The middle line has no
        // colon and is dropped.
        options.extraHeaders = "X-One: 1:2\r\nignored line\r\nAccept: text/plain";
        QCOMPARE(runToEnd(fetchUrl(server.base() + "/h", 10, options)), QByteArray("ok"));
        const QByteArray request = server.requests().value(0);
        QCOMPARE(headerValue(request, "X-One"), QByteArray("1:2"));
        QCOMPARE(headerValue(request, "Accept"), QByteArray("text/plain"));
        // The defaults are not merged in: Referer and Accept-Language are gone although the
        // caller's block does not mention them.
        QVERIFY(headerValue(request, "Referer").isEmpty());
        QVERIFY(headerValue(request, "Accept-Language").isEmpty());
        QVERIFY(!request.contains("ignored line"));
    }

    void failuresGiveEmptyBytes() {
        const RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        QCOMPARE(runToEnd(fetchUrl("127.0.0.1:" + QString::number(refusing.port()) + "/x", 10)), QByteArray());
        RawHttpServer silent([](const QByteArray&) { return QByteArray(); });
        QCOMPARE(runToEnd(fetchUrl(silent.base() + "/x", 2)), QByteArray());
    }

    void errorStatusKeepsItsBodyAndBigBodiesAreCut() {
        RawHttpServer server([](const QByteArray& r) {
            // Ten bytes over the cap: the result is exactly kMaxBodyBytes long, so a cut body
            // arrives as an ordinary result and not as a failure.
            if (r.startsWith("GET /big"))
                return RawHttpServer::response(200, QByteArray(kMaxBodyBytes + 10, 'z'));
            return RawHttpServer::response(404, "missing");
        });
        QCOMPARE(runToEnd(fetchUrl(server.base() + "/nope", 10)), QByteArray("missing"));
        QCOMPARE(runToEnd(fetchUrl(server.base() + "/big", 10)).size(), kMaxBodyBytes);
    }

    void cookiesAreStoredAndSentBack() {
        RawHttpServer server([](const QByteArray& r) {
            if (r.startsWith("GET /login"))
                return RawHttpServer::response(200, "in",
                                               "Set-Cookie: sid=abc; Path=/\r\nSet-Cookie: lang=zh\r\n");
            if (r.startsWith("GET /rotate"))
                return RawHttpServer::response(200, "r", "Set-Cookie: sid=new; Path=/\r\n");
            return RawHttpServer::response(200, "ok");
        });
        runToEnd(fetchUrl(server.base() + "/login", 10));
        QVERIFY(headerValue(server.requests().value(0), "Cookie").isEmpty());
        // Only the name and value are kept; the Path attribute is dropped. Cookies stay in the
        // order in which they arrived.
        QCOMPARE(storedCookies("127.0.0.1"), QByteArray("sid=abc; lang=zh"));

        runToEnd(fetchUrl(server.base() + "/next", 10));
        QCOMPARE(headerValue(server.requests().value(1), "Cookie"), QByteArray("sid=abc; lang=zh"));

        // The caller's cookie wins when sending; a received one wins afterwards.
        FetchOptions options;
        options.cookies = "lang=en; k=1";
        runToEnd(fetchUrl(server.base() + "/rotate", 10, options));
        // lang is replaced in its old place and k is appended, while sid still has the value from
        // before this answer.
        QCOMPARE(headerValue(server.requests().value(2), "Cookie"), QByteArray("sid=abc; lang=en; k=1"));
        // The caller's lang and k have been stored too, and the answer has changed sid from abc to
        // new.
        QCOMPARE(storedCookies("127.0.0.1"), QByteArray("sid=new; lang=en; k=1"));
    }

    void redirectToAnotherHostCarriesNoRefererNorCookie_data() {
        QTest::addColumn<QByteArray>("targetHost");
        QTest::addColumn<bool>("sameHost");
        // Both names lead to the same machine and only the host text differs. The port changes in
        // both rows, so a new port alone does not count as another host.
        QTest::newRow("another host") << QByteArray("localhost") << false;
        QTest::newRow("the same host") << QByteArray("127.0.0.1") << true;
    }
    void redirectToAnotherHostCarriesNoRefererNorCookie() {
        QFETCH(QByteArray, targetHost);
        QFETCH(bool, sameHost);
        RawHttpServer landing([](const QByteArray&) { return RawHttpServer::response(200, "landed"); });
        const QByteArray location =
            "http://" + targetHost + ":" + QByteArray::number(landing.port()) + "/landing";
        RawHttpServer start([&](const QByteArray&) {
            return RawHttpServer::response(302, "", "Location: " + location + "\r\nSet-Cookie: seen=1\r\n");
        });
        storeCookies("127.0.0.1", "sid=secret");
        // The first URL carries a password, so a Referer sent on to the landing server would
        // reveal it there. The check below looks for exactly that text.
        QCOMPARE(runToEnd(fetchUrl(start.base() + "/yh_qh/username=u&password=p#1", 10)), QByteArray("landed"));
        QCOMPARE(landing.requests().size(), 1);
        const QByteArray arrived = landing.requests()[0];
        QCOMPARE(headerValue(arrived, "Referer").contains("password=p"), sameHost);
        QCOMPARE(headerValue(arrived, "Cookie").contains("sid=secret"), sameHost);
        // The first host keeps what it set; the other host's answer adds nothing to it.
        QVERIFY(storedCookies("127.0.0.1").contains("seen=1"));
    }

    void cookieFileIsPrivateAndSurvivesARestart() {
        // The same path that init() has already given to the store.
        const QString path = dir_.filePath(QTest::currentTestFunction());
        RawHttpServer server(
            [](const QByteArray&) { return RawHttpServer::response(200, "ok", "Set-Cookie: t=1\r\n"); });
        runToEnd(fetchUrl(server.base() + "/a", 10));
        QVERIFY(QFile::exists(path));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others.
        QCOMPARE(info.st_mode & 0777, 0600u);

        // Detaching empties the store in memory, so the cookie found after attaching again can
        // only have come from the file. This stands in for a restart.
        setCookieStoreFile({});
        QCOMPARE(storedCookies("127.0.0.1"), QByteArray());
        setCookieStoreFile(path);
        QCOMPARE(storedCookies("127.0.0.1"), QByteArray("t=1"));
    }

    void storedCookiesCannotBreakTheFile() {
        storeCookies("h.example", "a=1\nb\t=2\r");
        storeCookies("other.example", "c=3");
        setCookieStoreFile(dir_.filePath(QTest::currentTestFunction()));
        // The line break, the tab and the carriage return are removed, which joins the two parts
        // into a=1b=2. The entry of the other host is still read back whole.
        QCOMPARE(storedCookies("h.example"), QByteArray("a=1b=2"));
        QCOMPARE(storedCookies("other.example"), QByteArray("c=3"));
    }
};

QTEST_GUILESS_MAIN(FetchUrlTest)
#include "fetch_url_test.moc"
