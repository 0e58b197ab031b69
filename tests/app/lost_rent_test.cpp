#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window_controller.h"
#include "client_session.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/rental_list.h"
#include "renting_panels.h"
#include "send/send_list.h"
#include "ui/message_box.h"
#include "window_exchange.h"

// A rent whose answer is cut leaves the platform holding a number the list does not show. Every panel
// tells the user how to get it back, and the way it names works there: the number typed into the panel's
// "指定号码" box is answered "号码已在使用中", and the client offers to give it back.
using testsupport::Panel;
using testsupport::PanelUnderTest;

class LostRentTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;

    sim::Platform& platform() { return client.fixture->platform(); }


private Q_SLOTS:
    void init() { QVERIFY(client.start()); }
    void cleanup() { client.stop(); }

    void theLostNumberIsGivenBackTheWayTheMessageSays_data() {
        QTest::addColumn<Panel>("which");
        QTest::newRow("channel 1") << Panel::One;
        QTest::newRow("channel 2") << Panel::Two;
        QTest::newRow("channel 3") << Panel::Three;
        QTest::newRow("send panel") << Panel::Send;
    }
    void theLostNumberIsGivenBackTheWayTheMessageSays() {
        QFETCH(Panel, which);
        PanelUnderTest p;
        app::MainWindowController* c = testsupport::preparePanel(client, which, p);
        if (QTest::currentTestFailed()) return;
        platform().setSmsDelayMs(-1);
        // The platform rents and charges, and its answer is cut.
        platform().setFault(p.rentPath, sim::CutBody{}, 1);
        ui::clearShownMessages();
        ui::queueAnswer(ui::MsgAnswer::No);  // "稍后核对"
        p.count->setText(QStringLiteral("1"));
        QTest::mouseClick(p.rent, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui::shownMessages().size(), 1, 10000);
        const ui::ShownMessage told = ui::shownMessages()[0];
        QVERIFY2(told.text.contains(QStringLiteral("“指定号码”")), qPrintable(told.text));
        QCOMPARE(told.noText, QStringLiteral("稍后核对"));
        QTRY_COMPARE(p.rent->text(), p.caption);
        QCOMPARE(testsupport::listedRows(c, which), 0);
        QCOMPARE(platform().rentals().size(), std::size_t(1));
        const QString number = QString::fromStdString(platform().rentals()[0].phone);

        // Typed into the panel's box, the number is answered as in use; "确定" gives it back.
        ui::clearShownMessages();
        testsupport::typedNumberBox(client.window, which)->setText(number);
        QTRY_VERIFY(p.held[0]->isEnabled());
        QTest::mouseClick(p.held[0], Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(platform().rentals().empty(), 10000);
        QTRY_COMPARE(ui::shownMessages().size(), 2);
        QVERIFY2(ui::shownMessages()[0].text.startsWith(QStringLiteral("号码已在使用中")),
                 qPrintable(ui::shownMessages()[0].text));
        QCOMPARE(ui::shownMessages()[0].buttons, ui::MsgButtons::OkCancel);
        QCOMPARE(testsupport::listedRows(c, which), 0);
    }
};

QTEST_MAIN(LostRentTest)
#include "lost_rent_test.moc"
