#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "client_session.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "receive/extraction_rules.h"
#include "receive/rental_table_model.h"
#include "test_clock.h"
#include "receive/channel1_panel.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"

namespace col = receive::rentalColumn;

// The main road as the client runs it: the main window opened after login, a favourite from the platform,
// numbers rented, an SMS cut with the stored rule, and every number given back when the window closes.
class MainRoadTest : public QObject {
    Q_OBJECT
    testsupport::ClientSession client;
    std::unique_ptr<testsupport::PlatformFixture>& fixture = client.fixture;
    QPointer<app::MainWindow>& window = client.window;

private Q_SLOTS:
    void init() { QVERIFY(client.start(true, -1)); }
    void cleanup() { client.stop(); }

    void rentWatchCutAndGiveBackOnClose() {
        app::MainWindowController* controller = client.open();
        receive::Channel1Panel* panel = window->channel1;
        QTRY_VERIFY_WITH_TIMEOUT(panel->favourites->findText("[1001]", Qt::MatchStartsWith) >= 0, 10000);
        QVERIFY(testsupport::waitForWork());
        panel->favourites->setCurrentIndex(panel->favourites->findText("[1001]", Qt::MatchStartsWith));
        receive::writeStoredRules(fixture->storeDir(), QStringLiteral("码为#c-，请#c+"));

        panel->count->setText(QStringLiteral("2"));
        QTest::mouseClick(panel->acquireButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        struct ViewRows {
            ui::ReportView* view;
            int rowCount() const { return view->model()->rowCount(); }
            QString cell(int row, int column) const { return view->cellText(row, column); }
            QStringList columnTexts(int column) const {
                QStringList out;
                for (int r = 0; r < rowCount(); ++r) out << cell(r, column);
                return out;
            }
        } viewRows{panel->numbers};
        const ViewRows* rows = &viewRows;
        QCOMPARE(rows->rowCount(), 2);
        const QStringList phones = rows->columnTexts(col::kNumber);

        QVERIFY(fixture->platform().deliverSmsNow(phones[1].toStdString()));
        QTRY_VERIFY_WITH_TIMEOUT(!rows->cell(1, col::kCode).isEmpty(), 10000);
        const QString code = rows->cell(1, col::kCode);
        QCOMPARE(code.size(), 6);
        QVERIFY(rows->cell(1, col::kSms).contains(QStringLiteral("码为") + code + QStringLiteral("，请")));
        QVERIFY(rows->cell(0, col::kStatus).endsWith(QStringLiteral("读取中")));
        QTRY_COMPARE_WITH_TIMEOUT(rows->cell(0, col::kLocation), QStringLiteral("未知"), 5000);

        controller->stopBackground();
        QVERIFY(testsupport::waitForWork());
        fixture->platform().clearRequests();
        ui::queueAnswer(ui::MsgAnswer::Ok);
        window->close();
        // Closing runs on after the window is hidden; the process ends once the lists are given back.
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        QCOMPARE(fixture->targets("/yh_sf/").size(), 2);
        for (const QString& phone : phones)
            QVERIFY(fixture->targets("/yh_sf/").filter(QStringLiteral("&phone=") + phone).size() == 1);
        QVERIFY(fixture->platform().rentals().empty());
    }
};

QTEST_MAIN(MainRoadTest)
#include "main_road_test.moc"
