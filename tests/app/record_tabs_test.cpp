#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "app/session.h"
#include "docking/docking_controller.h"
#include "docking/docking_wire.h"
#include "finance/record_wire.h"
#include "finance/records_controller.h"
#include "kernel/clock.h"
#include "test_clock.h"
#include "wait_for_work.h"
#include "window_at_rest.h"
#include "platform_fixture.h"
#include "docking/docking_pages.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "finance/record_pages.h"

using testsupport::PlatformFixture;

namespace {
QString dockings() {
    const char* rows[][4] = {{"正常", "ZS20260101A001", "演示项目", "12"},
                             {"暂停", "ZS20260101A002", "聊天甲", "3"},
                             {"正常", "ZS20260101A003", "短信群(发送号码:10690001#10690002)", "8"}};
    QStringList out;
    for (const auto& r : rows)
        out << QStringLiteral("%1#c-%2#c-%3#c-0.80#c-x#c-%4#c-a#c-b#c-c")
                   .arg(QString::fromUtf8(r[0]), r[1], QString::fromUtf8(r[2]), r[3]);
    return out.join(QStringLiteral("#c+"));
}

QString smsPage(int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral(
                   "%1#c-演示项目#c-138%2#c-0.50#c-【演示项目】您的验证码为%3，请在5分钟内使用#c-2026-01-01 "
                   "10:%4")
                   .arg(1000 + i % 3 + 1)
                   .arg(10000000 + i * 37, 8, 10, QLatin1Char('0'))
                   .arg(100000 + i * 7919 % 900000)
                   .arg(i % 60, 2, 10, QLatin1Char('0'));
    return out.join(QStringLiteral("#c+"));
}
}  // namespace

// Both tab strips start the loads of the docking and record pages in the running main window; with
// LANQUE_SCREENSHOTS set to a directory the pages are saved there as pictures.
class RecordTabsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    QPointer<app::MainWindow> window;
    app::MainWindowController* controller = nullptr;

    void script(const QString& path, const QString& body) {
        fixture->platform().scriptNextReply(path.toStdString(), {sim::utf8ToGbk(body.toStdString())});
    }
    void settle() {
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(!controller->records->loading() && !controller->docking->loading());
        QTRY_VERIFY(testsupport::windowAtRest(*window));
    }
    void saveShot(const QString& name) {
        const QString dir = qEnvironmentVariable("LANQUE_SCREENSHOTS");
        if (dir.isEmpty()) return;
        QVERIFY(window->grab().save(QDir(dir).filePath(name)));
    }

private Q_SLOTS:
    void init() {
        ui::installMessageRecorder();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        app::setTerminateHook([] {});
        fixture = std::make_unique<PlatformFixture>(true, -1);
        QVERIFY(fixture->started());
        fixture->fillSession();
        app::openMainWindow();
        controller = app::mainWindowController();
        window = controller->window();
        // The background loops start on the first activation; they are not part of these tests.
        if (!QTest::qWaitForWindowActive(window, 2000)) controller->firstActivation();
        controller->stopBackground();
        QVERIFY(testsupport::waitForWork());
    }
    void cleanup() {
        if (auto* c = app::mainWindowController()) c->stopBackground();
        testsupport::waitForWork();
        delete window;
        fixture.reset();
    }

    void pageStripLoadsDockingsAndRecords() {
        script(QStringLiteral("/yh_zs_lb/"), dockings());
        window->pages->setCurrentWidget(window->pageTab.myDockings);
        settle();
        QCOMPARE(window->myDockings->records->rowCount(), 3);
        window->myDockings->list->setCurrentIndex(window->myDockings->list->model()->index(1, 0));
        saveShot(QStringLiteral("screenshot-docking.png"));

        script(QStringLiteral("/yh_zs_gk_lb/"), dockings());
        window->pages->setCurrentWidget(window->pageTab.publicDockings);
        settle();
        QCOMPARE(window->publicDockings->records->rowCount(), 3);

        script(QStringLiteral("/tj_mx/"), QStringLiteral("1|0.05|") + smsPage(1));
        window->pages->setCurrentWidget(window->pageTab.referrals);
        settle();
        QCOMPARE(window->referralRecords->records->rowCount(), 1);
        QVERIFY(window->referralRecords->isVisible());

        window->pages->setCurrentWidget(window->pageTab.withdrawals);
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/tx_mx/"), 288).size(), 1);
    }

    void channelStripShowsTheRecordPagesInPlace() {
        script(QStringLiteral("/yh_mx/"), QStringLiteral("47|23.50|") + smsPage(30));
        window->channels->setCurrentWidget(window->channelTab.smsRecords);
        settle();
        QCOMPARE(window->smsRecords->records->rowCount(), 30);
        QCOMPARE(window->smsRecords->pageLabel->text(), QStringLiteral("1/2"));
        QVERIFY(window->smsRecords->isVisible());
        QCOMPARE(window->smsRecords->parentWidget(), window->channelTab.smsRecords);
        saveShot(QStringLiteral("screenshot-sms-records.png"));

        // The same list on the page strip, and back on the channel strip when its page shows again.
        script(QStringLiteral("/yh_mx/"), QStringLiteral("47|23.50|") + smsPage(30));
        window->pages->setCurrentWidget(window->pageTab.smsRecords);
        settle();
        QCOMPARE(window->smsRecords->parentWidget(), window->pageTab.smsRecords);
        window->pages->setCurrentWidget(window->pageTab.receive);
        QCOMPARE(window->smsRecords->parentWidget(), window->channelTab.smsRecords);
        QCOMPARE(fixture->targets(QStringLiteral("/yh_mx/")).size(), 2);

        script(QStringLiteral("/tj_mx/"), QStringLiteral("0|0|"));
        window->channels->setCurrentWidget(window->channelTab.referrals);
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/tj_mx/")).size(), 1);
        window->channels->setCurrentWidget(window->channelTab.withdrawals);
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/tx_mx/"), 288).size(), 1);
    }

    void rechargeFromTheChannelStripMovesToItsPageAndFillsOnce() {
        // The page change loads too: two fetches, of which only the later fills the list.
        for (int i = 0; i < 2; ++i)
            script(QStringLiteral("/cz_mx/"), QStringLiteral("A1,10,x,t,ok|A2,50,x,t,ok"));
        window->channels->setCurrentWidget(window->channelTab.recharges);
        settle();
        QCOMPARE(window->pages->currentWidget(), window->pageTab.recharges);
        QCOMPARE(fixture->targets(QStringLiteral("/cz_mx/"), 130).size(), 2);
        // Both fetches have ended and every fill is in: a second fill would show here.
        QCOMPARE(window->recharges->records->rowCount(), 2);
        QCOMPARE(window->recharges->records->cell(1, 1), QStringLiteral("A2"));
    }
};

QTEST_MAIN(RecordTabsTest)
#include "record_tabs_test.moc"
