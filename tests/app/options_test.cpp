/*
 * Checks how a command line turns into settings or into an early exit. Bad argument lists must end
 * with code 2 and a text to show, a full list of good values must give no exit code and come back
 * unchanged, and the help and version flags must end with code 0. The lists passed to the parser
 * start with the program name, as argv does. Nothing here needs a display, so the tests run on a
 * plain core application.
 */
#include <QtTest>

#include "app/options.h"

class OptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void badValuesEndWithCodeTwo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("offset not a number")
            << QStringList{QStringLiteral("--port-offset"), QStringLiteral("x")};
        QTest::newRow("offset negative")
            << QStringList{QStringLiteral("--port-offset"), QStringLiteral("-5")};
        // 30000 would be a valid port by itself, but as an offset it is refused, while 20000 is
        // accepted further down: the upper limit lies between the two.
        QTest::newRow("offset beyond ports")
            << QStringList{QStringLiteral("--port-offset"), QStringLiteral("30000")};
        QTest::newRow("server list not http")
            << QStringList{QStringLiteral("--server-list-url"), QStringLiteral("ftp://a/1/1.txt")};
        QTest::newRow("web host with path")
            << QStringList{QStringLiteral("--fallback-web-host"), QStringLiteral("a/b")};
        // A port is refused here, yet the web host takes one, as "h:8080" shows in the test of
        // good values.
        QTest::newRow("api host with port")
            << QStringList{QStringLiteral("--fallback-api-host"), QStringLiteral("a:81")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--nope")};
        QTest::newRow("stray argument") << QStringList{QStringLiteral("extra")};
    }
    void badValuesEndWithCodeTwo() {
        QFETCH(QStringList, args);
        // The rows hold bare arguments, so the program name is put in front to keep the first of
        // them from being taken for it.
        args.prepend(QStringLiteral("lanque"));
        const app::ParsedOptions parsed = app::parseOptions(args);
        // A failed QVERIFY returns from the test, so the next line never dereferences an empty
        // optional.
        QVERIFY(parsed.exitCode.has_value());
        QCOMPARE(*parsed.exitCode, 2);
        QVERIFY(!parsed.output.isEmpty());
    }

    void goodValuesAreTaken() {
        const app::ParsedOptions parsed = app::parseOptions(
            {QStringLiteral("lanque"), QStringLiteral("--server-list-url"),
             QStringLiteral("http://10.0.0.1:8/1/1.txt"), QStringLiteral("--fallback-web-host"),
             QStringLiteral("h:8080"), QStringLiteral("--fallback-api-host"), QStringLiteral("api.example"),
             QStringLiteral("--store-dir"), QStringLiteral("/tmp/s"), QStringLiteral("--port-offset"),
             QStringLiteral("20000")});
        QVERIFY(!parsed.exitCode);
        QCOMPARE(parsed.options.serverListUrl, QStringLiteral("http://10.0.0.1:8/1/1.txt"));
        QCOMPARE(parsed.options.fallbackWebHost, QStringLiteral("h:8080"));
        QCOMPARE(parsed.options.fallbackApiHost, QStringLiteral("api.example"));
        QCOMPARE(parsed.options.storeDir, QStringLiteral("/tmp/s"));
        QCOMPARE(parsed.options.portOffset, 20000);
    }

    void helpAndVersionEndWithZero() {
        for (const QString& flag : {QStringLiteral("--help"), QStringLiteral("--version")}) {
            const app::ParsedOptions parsed = app::parseOptions({QStringLiteral("lanque"), flag});
            QVERIFY(parsed.exitCode.has_value());
            QCOMPARE(*parsed.exitCode, 0);
        }
        QVERIFY(app::parseOptions({QStringLiteral("lanque"), QStringLiteral("--help")})
                    .output.contains(QStringLiteral("--store-dir")));
    }

    void storeDirFollowsXdgDataHome() {
        // The variable stays set for the rest of the process, so a test added below that reads the
        // defaults would see this directory as well.
        qputenv("XDG_DATA_HOME", "/tmp/xdg-test");
        QCOMPARE(app::Options::defaults().storeDir, QStringLiteral("/tmp/xdg-test/岚鹊"));
    }
};

QTEST_GUILESS_MAIN(OptionsTest)
#include "options_test.moc"
