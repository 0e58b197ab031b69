#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "app/platform_silence.h"
#include "client_session.h"
#include "receive/channel1_panel.h"
#include "app/main_window.h"

// A platform that is gone says so: after three requests in a row without an answer the status bar tells
// since when, and the next answer clears it.
class PlatformHealthTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;

    void refreshFavourites() {
        QTest::mouseClick(client.window->channel1->refreshButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void silenceIsToldFromTheThirdUnansweredRequest_data() {
        QTest::addColumn<QString>("outcomes");  // a = answered, n = no answer
        QTest::addColumn<QString>("line");
        QTest::newRow("two silent") << "nn" << "";
        QTest::newRow("three silent, since the first") << "nnn" << "平台无应答（自 12:03:05），正在重试…";
        QTest::newRow("more silent, still since the first") << "nnnnn" << "平台无应答（自 12:03:05），正在重试…";
        QTest::newRow("an answer clears it") << "nnna" << "";
        QTest::newRow("an answer between starts over") << "nnann" << "";
        QTest::newRow("a new silent run counts from its first") << "nnnannn" << "平台无应答（自 12:03:09），正在重试…";
    }
    void silenceIsToldFromTheThirdUnansweredRequest() {
        QFETCH(QString, outcomes);
        app::PlatformSilence silence;
        QDateTime now(QDate(2027, 1, 2), QTime(12, 3, 5));
        QString line;
        for (const QChar c : outcomes) {
            line = silence.note(c == QLatin1Char('a'), now);
            now = now.addSecs(1);
        }
        QTEST(line, "line");
    }

    void theStatusBarTellsAndClears() {
        QVERIFY(client.start());
        client.open();
        app::mainWindowController()->stopBackground();
        QVERIFY(testsupport::waitForWork());
        QLabel* status = client.window->platformStatus;
        QVERIFY(!status->isVisible());
        client.fixture->platform().setFault("*", sim::NoAnswer{});
        for (int i = 0; i < app::PlatformSilence::kInARow; ++i) refreshFavourites();
        QTRY_VERIFY(status->isVisible());
        static const QRegularExpression told(QStringLiteral("^平台无应答（自 \\d\\d:\\d\\d:\\d\\d），正在重试…$"));
        QVERIFY2(told.match(status->text()).hasMatch(), qPrintable(status->text()));
        client.fixture->platform().clearFaults();
        refreshFavourites();
        QTRY_VERIFY(!status->isVisible());
        QVERIFY(status->text().isEmpty());
        client.stop();
    }
};

QTEST_MAIN(PlatformHealthTest)
#include "platform_health_test.moc"
