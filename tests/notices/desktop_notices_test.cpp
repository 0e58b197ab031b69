// The one notifier of every alert: the desktop's notification service where one answers, its button
// pressed by that service only, and the log box on a desktop with neither service nor tray (the
// offscreen platform has no tray).
#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>

#include "session_bus.h"
#include "notices/desktop_notices.h"

using testsupport::FakeNotificationService;

class DesktopNoticesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    std::unique_ptr<FakeNotificationService> service;
    QPlainTextEdit logBox;

    // Shows a notice with a button that counts its clicks; returns the way it took.
    std::optional<notices::NoticeWay> show(int* clicks = nullptr, QPlainTextEdit* box = nullptr) {
        std::optional<notices::NoticeWay> way;
        notices::DesktopNotice notice{QStringLiteral("验证码已到达"), QStringLiteral("号码 13800000001 的验证码：<12&34>"),
                                 QStringLiteral("复制验证码"), [clicks] {
                                     if (clicks) ++*clicks;
                                 },
                                 box ? box : &logBox};
        notices::notifyDesktop(std::move(notice), [&way](notices::NoticeWay w) { way = w; });
        if (!QTest::qWaitFor([&] { return way.has_value(); }, 5000)) return std::nullopt;
        return way;
    }

    // Shows one more notice and presses its button through the service; its clicks once they came.
    int pressLaterNotice() {
        int later = 0;
        if (show(&later) != notices::NoticeWay::NotificationService) return -1;
        service->pressButton(service->shown().back().id, QStringLiteral("copy"));
        (void)QTest::qWaitFor([&] { return later > 0; }, 10000);
        return later;
    }

private Q_SLOTS:
    void initTestCase() {
        bus = std::make_unique<testsupport::PrivateSessionBus>();
        QVERIFY(bus->started());
        notices::setNoticeSender(QStringLiteral("岚鹊"));
    }
    void init() {
        logBox.clear();
        service = std::make_unique<FakeNotificationService>(*bus);
    }
    void cleanup() { service.reset(); }

    void serviceShowsTheNoticeWithItsButton() {
        QVERIFY(service->start());
        QCOMPARE(show(), notices::NoticeWay::NotificationService);
        QCOMPARE(service->shown().size(), std::size_t(1));
        const FakeNotificationService::Shown& shown = service->shown().front();
        QCOMPARE(shown.appName, QStringLiteral("岚鹊"));
        QCOMPARE(shown.title, QStringLiteral("验证码已到达"));
        QCOMPARE(shown.body, QStringLiteral("号码 13800000001 的验证码：<12&34>"));
        QCOMPARE(shown.actions, QStringList({QStringLiteral("copy"), QStringLiteral("复制验证码")}));
        QVERIFY(logBox.toPlainText().isEmpty());
    }

    void pressingTheButtonRunsItsActionOnce() {
        QVERIFY(service->start());
        int clicks = 0;
        QCOMPARE(show(&clicks), notices::NoticeWay::NotificationService);
        const uint id = service->shown().front().id;
        service->pressButton(id, QStringLiteral("copy"));
        QTRY_COMPARE(clicks, 1);
        // Another key, or a notice the client never sent, presses nothing.
        service->pressButton(id, QStringLiteral("default"));
        service->pressButton(id + 7, QStringLiteral("copy"));
        // The bus delivers one sender's signals in order: once a later notice's press has come, so have
        // the two above.
        QCOMPARE(pressLaterNotice(), 1);
        QCOMPARE(clicks, 1);
    }

    // Any program on the bus can send the signal; only the service that shows the notice counts.
    void anotherProgramCannotPressTheButton() {
        QVERIFY(service->start());
        int clicks = 0;
        QCOMPARE(show(&clicks), notices::NoticeWay::NotificationService);
        QDBusConnection other = bus->connect(QStringLiteral("other-program"));
        QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        forged << service->shown().front().id << QStringLiteral("copy");
        QVERIFY(other.send(forged));
        // A call to the bus on the same connection returns after the bus has passed the signal on; a
        // press sent after that reaches the client after the forged one.
        QVERIFY(other.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
        QCOMPARE(pressLaterNotice(), 1);
        QCOMPARE(clicks, 0);
        QDBusConnection::disconnectFromBus(QStringLiteral("other-program"));
    }

    // A service that reads markup gets the platform's text escaped, so "<" and "&" show as they are.
    void markupServiceGetsTheTextEscaped() {
        service = std::make_unique<FakeNotificationService>(
            *bus, QStringList{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")});
        QVERIFY(service->start());
        QCOMPARE(show(), notices::NoticeWay::NotificationService);
        QCOMPARE(service->shown().back().body, QStringLiteral("号码 13800000001 的验证码：&lt;12&amp;34&gt;"));
    }

    void withoutServiceNorTrayTheLogBoxGetsTheLine() {
        QCOMPARE(show(), notices::NoticeWay::LogBox);
        QCOMPARE(logBox.toPlainText(), QStringLiteral("验证码已到达：号码 13800000001 的验证码：<12&34>"));
        QPlainTextEdit* none = nullptr;
        std::optional<notices::NoticeWay> way;
        notices::notifyDesktop({QStringLiteral("号码未能释放"), QStringLiteral("1个"), {}, {}, none},
                          [&way](notices::NoticeWay w) { way = w; });
        QTRY_VERIFY(way.has_value());
        QCOMPARE(*way, notices::NoticeWay::Nowhere);
    }

    // A service that takes the call and never answers costs the notice its way, not the client a wait.
    void hangingServiceIsPassedOverAfterItsWait() {
        QVERIFY(service->start());
        service->setHanging(true);
        QCOMPARE(show(), notices::NoticeWay::LogBox);
        QCOMPARE(service->shown().size(), std::size_t(1));
        QVERIFY(!logBox.toPlainText().isEmpty());
        // The service is asked again for the next notice, and answers now.
        service->setHanging(false);
        QCOMPARE(show(), notices::NoticeWay::NotificationService);
    }

    // A service that starts after a notice found none is used for the next one.
    void serviceStartedLaterIsUsed() {
        QCOMPARE(show(), notices::NoticeWay::LogBox);
        QVERIFY(service->start());
        QCOMPARE(show(), notices::NoticeWay::NotificationService);
        service->stop();
        QVERIFY(testsupport::waitForService(*bus, QStringLiteral("org.freedesktop.Notifications"), false));
        QCOMPARE(show(), notices::NoticeWay::LogBox);
    }
};

QTEST_MAIN(DesktopNoticesTest)
#include "desktop_notices_test.moc"
