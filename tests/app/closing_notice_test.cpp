// A close that leaves numbers rented says so on the desktop, tray or none: the notification service gets
// how many stay rented and that the next login gives them back, and only then does the client end.
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QtTest>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "client_session.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
#include "session_bus.h"
#include "receive/channel1_panel.h"
#include "app/main_window.h"
#include "ui/message_box.h"

class ClosingNoticeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    std::unique_ptr<testsupport::FakeNotificationService> service;
    testsupport::ClientSession client;

    // Opens the main window with one listed number whose give-back gets no answer, and closes it.
    void closeLeavingANumberRented() {
        app::MainWindowController* c = client.open();
        receive::Rental listed;
        listed.number = QStringLiteral("13800000001");
        listed.projectRef = QStringLiteral("1001");
        c->channel1->rentals()->add(listed);
        client.fixture->platform().setFault("/yh_sf/", sim::NoAnswer{});
        ui::queueAnswer(ui::MsgAnswer::Ok);
        client.window->close();
    }

private Q_SLOTS:
    void initTestCase() {
        bus = std::make_unique<testsupport::PrivateSessionBus>();
        QVERIFY(bus->started());
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    }
    void init() {
        QVERIFY(client.start());
        service = std::make_unique<testsupport::FakeNotificationService>(*bus);
    }
    void cleanup() {
        client.stop();
        service.reset();
        app::setTerminateHook({});
    }

    void closingNoticeGoesToTheServiceBeforeTheEnd() {
        QVERIFY(service->start());
        std::size_t shownAtEnd = 0;
        app::setTerminateHook([&] { shownAtEnd = service->shown().size(); });
        closeLeavingANumberRented();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        QCOMPARE(shownAtEnd, std::size_t(1));
        const testsupport::FakeNotificationService::Shown& shown = service->shown().front();
        QCOMPARE(shown.title, QStringLiteral("号码未能释放"));
        QCOMPARE(shown.body, QStringLiteral("1个号码未能释放（服务器未应答），下次登录时将再次释放。"));
        QVERIFY(shown.actions.isEmpty());
        QVERIFY(ui::shownMessages().size() == 1);  // the "退出" question only
    }

    void withoutServiceOrTrayTheClientStillEnds() {
        closeLeavingANumberRented();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        QVERIFY(service->shown().empty());
        QVERIFY(client.window->channel1->smsLog->toPlainText().contains(QStringLiteral("1个号码未能释放")));
    }
};

QTEST_MAIN(ClosingNoticeTest)
#include "closing_notice_test.moc"
