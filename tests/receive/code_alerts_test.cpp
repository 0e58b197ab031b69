// A code that arrives is told by the desktop's notification service, with a button that copies it.
#include <QClipboard>
#include <QGuiApplication>

#include "channel1_harness.h"
#include "receive/code_alerts.h"
#include "session_bus.h"

namespace col = receive::rentalColumn;

class CodeAlertsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    std::unique_ptr<testsupport::FakeNotificationService> service;
    Channel1Harness h;

    QClipboard* clipboard() const { return QGuiApplication::clipboard(); }
    // Rents one number and has its SMS arrive; returns the number.
    QString codeArrives(const std::string& sms) {
        h.rent(1);
        h.controller->startPoller();
        const QString number = h.rows()->cell(0, col::kNumber);
        if (!h.platform().deliverSmsNow(number.toStdString(), sms)) return {};
        return number;
    }

private Q_SLOTS:
    void initTestCase() {
        bus = std::make_unique<testsupport::PrivateSessionBus>();
        QVERIFY(bus->started());
    }
    void init() {
        QVERIFY(h.setUp());
        service = std::make_unique<testsupport::FakeNotificationService>(*bus);
        clipboard()->setText(QStringLiteral("之前"));
    }
    void cleanup() {
        h.tearDown();
        service.reset();
    }

    void arrivingCodeIsNotifiedAndItsButtonCopiesIt() {
        QVERIFY(service->start());
        QVERIFY(!h.controller->codeAlerts()->autoCopyEnabled());
        const QString number = codeArrives("您的验证码是246810，请勿泄露");
        QVERIFY(!number.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(service->shown().size(), std::size_t(1), 10000);
        const testsupport::FakeNotificationService::Shown shown = service->shown().front();
        QCOMPARE(shown.title, QStringLiteral("验证码已到达"));
        QVERIFY2(shown.body.contains(number) && shown.body.contains(QStringLiteral("246810")),
                 qPrintable(shown.body));
        QCOMPARE(shown.actions, QStringList({QStringLiteral("copy"), QStringLiteral("复制验证码")}));
        // Not copied on its own: the user did not ask for it.
        QCOMPARE(clipboard()->text(), QStringLiteral("之前"));
        service->pressButton(shown.id, QStringLiteral("copy"));
        QTRY_COMPARE(clipboard()->text(), QStringLiteral("246810"));
    }
};

QTEST_MAIN(CodeAlertsTest)
#include "code_alerts_test.moc"
