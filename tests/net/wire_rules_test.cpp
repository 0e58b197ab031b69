#include <QTest>

#include "net/cookie_store.h"
#include "net/transfer.h"
#include "net/fetch_url.h"
#include "net/http_request.h"

using namespace net;

// Lets the test table carry a TimeoutSet in a column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(net::TimeoutSet)

class WireRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The origin keeps user info, port and spelling and ends in a slash. The host is bare and in
    // lower case, and the target is everything from the path on.
    void splitWireUrlKeepsTheTargetRaw_data() {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("origin");
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("target");
        // Bytes above 7F and the '#' go through unchanged, so a fragment is sent as part of the
        // target.
        QTest::newRow("GBK, &, =, #")
            << QByteArray("http://h:81/yh_qh/username=\xD5\xC5&password=a#b") << QByteArray("http://h:81/")
            << QByteArray("h") << QByteArray("/yh_qh/username=\xD5\xC5&password=a#b");
        // A raw space would end the target in the request line, and a raw CR LF would start a new
        // header line, here "X: 1". Both are escaped, so the text stays within the target.
        QTest::newRow("space and CR LF escaped")
            << QByteArray("http://h/a b\r\nX: 1") << QByteArray("http://h/") << QByteArray("h")
            << QByteArray("/a%20b%0D%0AX:%201");
        // DEL, 7F, is escaped, while '~', 7E, just below it is kept.
        QTest::newRow("tab, NUL-free controls and DEL escaped")
            << QByteArray("http://h/\t\x01\x7F~") << QByteArray("http://h/") << QByteArray("h")
            << QByteArray("/%09%01%7F~");
        // The target is never empty for a URL with a host: a missing path becomes "/". Only the
        // host is put in lower case, not the origin.
        QTest::newRow("no path") << QByteArray("http://H.Example:8080")
                                 << QByteArray("http://H.Example:8080/") << QByteArray("h.example")
                                 << QByteArray("/");
        // The host ends at '#' or '?' as well as at '/', and the target then gets the slash that
        // was missing.
        QTest::newRow("fragment right after the host")
            << QByteArray("https://h#x") << QByteArray("https://h/") << QByteArray("h") << QByteArray("/#x");
        QTest::newRow("query right after the host") << QByteArray("http://h?a=1") << QByteArray("http://h/")
                                                    << QByteArray("h") << QByteArray("/?a=1");
        QTest::newRow("user info") << QByteArray("http://u:p@h:1/x") << QByteArray("http://u:p@h:1/")
                                   << QByteArray("h") << QByteArray("/x");
        // Without a scheme all three parts are empty, and no host is guessed from "h/x".
        QTest::newRow("no scheme") << QByteArray("h/x") << QByteArray() << QByteArray() << QByteArray();
    }
    void splitWireUrlKeepsTheTargetRaw() {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, origin);
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, target);
        const WireUrl wire = splitWireUrl(url);
        QCOMPARE(wire.origin, origin);
        QCOMPARE(wire.host, host);
        QCOMPARE(wire.target, target);
    }

    void splitWireUrlTakesThePort_data() {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<int>("port");
        QTest::newRow("given") << QByteArray("http://h:8081/x") << 8081;
        QTest::newRow("http default") << QByteArray("http://h/x") << 80;
        // The first colon belongs to the user info; the port is the one after the '@'.
        QTest::newRow("user part and port") << QByteArray("http://u:p@h:82/x") << 82;
        // The colons inside the brackets are part of the address, so only the one after ']' starts
        // the port.
        QTest::newRow("IPv6 with port") << QByteArray("http://[::1]:83/x") << 83;
        // A port that is not wholly digits gives 0; it is neither read as 8 nor replaced by the
        // default 80.
        QTest::newRow("not a port") << QByteArray("http://h:8x/x") << 0;
        // 70000 is above 65535 and gives 0, where a plain cut to 16 bits would give 4464.
        QTest::newRow("out of range") << QByteArray("http://h:70000/x") << 0;
    }
    void splitWireUrlTakesThePort() {
        QFETCH(QByteArray, url);
        QFETCH(int, port);
        QCOMPARE(int(splitWireUrl(url).port), port);
    }

    // The argument is in seconds, the four expected values in milliseconds.
    void fetchTimeoutRule_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<TimeoutSet>("expected");
        // 1 does not mean one second: it selects the separate default values. Zero and negative
        // values mean 15 s, and the numbers from 2 up in this table are multiplied by 1000 for all
        // four.
        QTest::newRow("1 keeps the defaults") << 1 << TimeoutSet{10000, 15000, 120000, 300000};
        QTest::newRow("0 gives 15 s") << 0 << TimeoutSet{15000, 15000, 15000, 15000};
        QTest::newRow("negative gives 15 s") << -5 << TimeoutSet{15000, 15000, 15000, 15000};
        QTest::newRow("10 gives 10 s") << 10 << TimeoutSet{10000, 10000, 10000, 10000};
        QTest::newRow("30 gives 30 s") << 30 << TimeoutSet{30000, 30000, 30000, 30000};
        QTest::newRow("2 gives 2 s") << 2 << TimeoutSet{2000, 2000, 2000, 2000};
    }
    void fetchTimeoutRule() {
        QFETCH(int, seconds);
        QFETCH(TimeoutSet, expected);
        QCOMPARE(fetchTimeouts(seconds), expected);
    }

    void headerLinesSplitAtTheFirstColon() {
        // Only the first colon divides, so "12:30:45" stays whole. Lines may end in CR LF or LF
        // alone, and the space after the colon is optional. Lines that are blank, have no colon or
        // have an empty name are left out.
        const HeaderList headers = parseHeaderLines(
            "Referer: http://h:81/a\r\nno colon here\r\nX-Time: 12:30:45\n\nAccept:*/*\r\n: empty name");
        const HeaderList expected = {{"Referer", "http://h:81/a"}, {"X-Time", "12:30:45"}, {"Accept", "*/*"}};
        QCOMPARE(headers, expected);
    }

    void defaultHeaderBlockStartsWithTheReferer() {
        const HeaderList headers = defaultFetchHeaders("http://h/a b\r\nX: 1");
        QCOMPARE(headers.size(), 5);
        // The Referer is the fetched URL itself, escaped like a target, so its CR LF cannot split
        // the header in two.
        QCOMPARE(headers[0], (QPair<QByteArray, QByteArray>{"Referer", "http://h/a%20b%0D%0AX:%201"}));
        QCOMPARE(headers[1].first, QByteArray("Accept-Language"));
        QCOMPARE(headers[1].second, QByteArray("zh-cn"));
        QCOMPARE(headers[2].second, QByteArray("Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1)"));
        // Only the two ends of the long Accept list are compared.
        QVERIFY(headers[3].second.startsWith("image/jpeg, application/x-ms-application,"));
        QVERIFY(headers[3].second.endsWith("application/msword, */*"));
        QCOMPARE(headers[4].second, QByteArray("application/x-www-form-urlencoded"));
    }

    void redirectsResolveAgainstTheCurrentUrl_data() {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("absolute") << QByteArray("http://a/x") << QByteArray("HTTPS://b/y")
                                  << QByteArray("HTTPS://b/y");
        QTest::newRow("scheme-relative")
            << QByteArray("http://a/x") << QByteArray("//b/y") << QByteArray("http://b/y");
        QTest::newRow("root-relative")
            << QByteArray("http://a:81/x/y?q=/z") << QByteArray("/n") << QByteArray("http://a:81/n");
        QTest::newRow("relative") << QByteArray("http://a:81/x/y?q=/z") << QByteArray("n")
                                  << QByteArray("http://a:81/x/n");
        QTest::newRow("keeps # as data") << QByteArray("http://a/x") << QByteArray("/next/a=1&b=#x")
                                         << QByteArray("http://a/next/a=1&b=#x");
        // The reference resolution examples of RFC 3986 (5.4), from "http://a/b/c/d;p?q".
        const QByteArray base = "http://a/b/c/d;p?q";
        const QList<std::pair<const char*, const char*>> rfc{
            {"g", "http://a/b/c/g"},           {"./g", "http://a/b/c/g"},       {"g/", "http://a/b/c/g/"},
            {"/g", "http://a/g"},              {"//g", "http://g"},             {"?y", "http://a/b/c/d;p?y"},
            {"g?y", "http://a/b/c/g?y"},       {"#s", "http://a/b/c/d;p?q"},    {";x", "http://a/b/c/;x"},
            {"g;x", "http://a/b/c/g;x"},       {"", "http://a/b/c/d;p?q"},      {".", "http://a/b/c/"},
            {"./", "http://a/b/c/"},           {"..", "http://a/b/"},           {"../", "http://a/b/"},
            {"../g", "http://a/b/g"},          {"../..", "http://a/"},          {"../../", "http://a/"},
            {"../../g", "http://a/g"},         {"../../../g", "http://a/g"},    {"../../../../g", "http://a/g"},
            {"/./g", "http://a/g"},            {"/../g", "http://a/g"},         {"g.", "http://a/b/c/g."},
            {".g", "http://a/b/c/.g"},         {"g..", "http://a/b/c/g.."},     {"..g", "http://a/b/c/..g"},
            {"./../g", "http://a/b/g"},        {"./g/.", "http://a/b/c/g/"},    {"g/./h", "http://a/b/c/g/h"},
            {"g/../h", "http://a/b/c/h"},      {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
            {"g;x=1/../y", "http://a/b/c/y"},  {"g?y/./x", "http://a/b/c/g?y/./x"},
            {"http://b/x/../y", "http://b/y"},
        };
        for (const auto& [reference, resolved] : rfc)
            QTest::addRow("RFC 3986: \"%s\"", reference) << base << QByteArray(reference) << QByteArray(resolved);
    }
    void redirectsResolveAgainstTheCurrentUrl() {
        QFETCH(QByteArray, current);
        QFETCH(QByteArray, location);
        QFETCH(QByteArray, expected);
        QCOMPARE(resolveRedirect(current, location), expected);
    }

    void proxyFromTheEnvironmentHonoursNoProxy() {
        qputenv("http_proxy", "http://proxy.local:3128");
        // Entries are separated by commas with optional spaces. One with a leading dot covers
        // names that end in it, and one with a port still matches, although the function is given
        // the host alone.
        qputenv("no_proxy", "localhost, .internal.example,10.0.0.1:80");
        QCOMPARE(httpProxyFor("platform.example"), QByteArray("http://proxy.local:3128"));
        QCOMPARE(httpProxyFor("localhost"), QByteArray());
        QCOMPARE(httpProxyFor("api.internal.example"), QByteArray());
        QCOMPARE(httpProxyFor("10.0.0.1"), QByteArray());
        // A single star switches the proxy off for every host.
        qputenv("no_proxy", "*");
        QCOMPARE(httpProxyFor("platform.example"), QByteArray());
        // Clears both variables for the rest of the process; the check after it shows that no
        // proxy is the result when none is set.
        qunsetenv("http_proxy");
        qunsetenv("no_proxy");
        QCOMPARE(httpProxyFor("platform.example"), QByteArray());
    }

    void cookieMergeLetsTheWinnerReplaceByName_data() {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("winning");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("replace in place, append new")
            << QByteArray("a=1; b=2") << QByteArray("b=3; c=4") << QByteArray("a=1; b=3; c=4");
        QTest::newRow("empty base") << QByteArray() << QByteArray("a=1") << QByteArray("a=1");
        QTest::newRow("empty winner") << QByteArray("a=1;") << QByteArray() << QByteArray("a=1");
        QTest::newRow("value with =") << QByteArray("t=x=y") << QByteArray("t=z==") << QByteArray("t=z==");
        QTest::newRow("stray separators")
            << QByteArray(";; a=1 ;") << QByteArray(" ; b=2") << QByteArray("a=1; b=2");
        QTest::newRow("a name twice in the winner: the last") << QByteArray("a=1") << QByteArray("a=2; a=3")
                                                             << QByteArray("a=3");
        QTest::newRow("a name twice in the base: the first") << QByteArray("a=1; a=2") << QByteArray()
                                                            << QByteArray("a=1");
        // A flood of new names stops at the bound; the names held keep their places and still change.
        QList<QByteArray> held, flood;
        for (int i = 0; i < net::kMostCookiesPerHost - 1; ++i) held.append("h" + QByteArray::number(i) + "=1");
        for (int i = 0; i < 1000; ++i) flood.append("f" + QByteArray::number(i) + "=1");
        QList<QByteArray> kept = held;
        kept[0] = "h0=2";
        kept.append("f0=1");
        QTest::newRow("bounded") << held.join("; ") << "h0=2; " + flood.join("; ") << kept.join("; ");
    }
    void cookieMergeLetsTheWinnerReplaceByName() {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, winning);
        QFETCH(QByteArray, expected);
        QCOMPARE(mergeCookies(base, winning), expected);
    }

    void receivedCookiesTakeEachSetCookieUpToItsFirstSemicolon() {
        const QByteArray block =
            "HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc; Path=/; HttpOnly\r\nContent-Type: text/plain\r\n"
            "set-cookie: lang=zh\r\n\r\n";
        // Path and HttpOnly are dropped, the header name matches in either case, and the pairs are
        // joined in the order received.
        QCOMPARE(receivedCookies(block), QByteArray("sid=abc; lang=zh"));
        QCOMPARE(receivedCookies("HTTP/1.1 200 OK\r\n\r\n"), QByteArray());
    }

    void openAppliesTheSchemeRule_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no scheme") << "127.0.0.1:81/sign/"
                                   << "http://127.0.0.1:81/sign/";
        QTest::newRow("http kept") << "http://h/x"
                                   << "http://h/x";
        QTest::newRow("HTTPS in upper case kept") << "HTTPS://h/x"
                                                  << "HTTPS://h/x";
        QTest::newRow("Http mixed case kept") << "Http://h/x"
                                              << "Http://h/x";
        QTest::newRow("seven characters prefixed") << "http://"
                                                   << "http://http://";
        // Only http and https are recognised, so another scheme is treated like a plain host name.
        QTest::newRow("other scheme prefixed") << "ftp://h/x"
                                               << "http://ftp://h/x";
        QTest::newRow("empty") << ""
                               << "http://";
    }
    void openAppliesTheSchemeRule() {
        QFETCH(QString, given);
        QFETCH(QString, opened);
        HttpRequest request;
        // Only open() is called; the URL it has stored is read back without sending the request.
        request.open("GET", given);
        QCOMPARE(request.url(), opened);
    }
};

QTEST_GUILESS_MAIN(WireRulesTest)
#include "wire_rules_test.moc"
