#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/session.h"
#include "kernel/clock.h"
#include "test_clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "projects/channel_search_wire.h"
#include "receive/channel_search_controller.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "app/main_window.h"

using testsupport::PlatformFixture;

namespace {
const std::string kChannel2Search = "/yh_qh/liebiao_ss/";
const std::string kChannel3Search = "/yh_qh/liebiao_zsss/";
const std::string kOffers = "/yh_qh/liebiao_zsjz/";

sim::Reply reply(const QString& body) {
    return {sim::utf8ToGbk(body.toStdString())};
}
QString offer(const QString& uid, const QString& yhj, const QString& zxky) {
    return QStringLiteral(
               "{\"uid\":\"%1\",\"mc\":\"[60001]抖音\\/快手\",\"yhj\":\"%2\",\"zxky\":\"%3\",\"hd\":\"165\"}")
        .arg(uid, yhj, zxky);
}
QString offersBody(const QStringList& offers) {
    QString body = QStringLiteral("{\"code\":200,\"data\":[") + offers.join(QLatin1Char(',')) +
                   QStringLiteral("],\"msg\":\"Success\"}");
    return body;
}
QStringList itemsOf(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}
}  // namespace

// The channel-2 and channel-3 search controls driven through the panels against the simulated platform,
// its replies scripted as the platform's channel services write them.
class ChannelSearchGuiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    app::MainWindow* window = nullptr;

    receive::Channel2Panel* two() const { return window->channel2; }
    receive::Channel3Panel* three() const { return window->channel3; }
    sim::Platform& platform() const { return fixture->platform(); }

    bool controlsEnabled(QWidget* panel, const QStringList& names, bool enabled) const {
        for (const QString& name : names) {
            auto* w = panel->findChild<QWidget*>(name);
            if (!w || w->isEnabled() != enabled) return false;
        }
        return true;
    }
    // Clicks and waits until the worker is done and its result is on the panel.
    void clickAndSettle(QPushButton* button, QWidget* panel, const QStringList& controls) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(controlsEnabled(panel, controls, true));
    }
    void searchChannel2(const QString& keyword) {
        two()->searchBox->setText(keyword);
        clickAndSettle(two()->searchButton, two(), receive::Channel2Panel::actionControls());
    }
    void loadOffersFor(const QString& project) {
        three()->projects->clear();
        three()->projects->addItem(project);
        clickAndSettle(three()->loadOffersButton, three(), receive::Channel3Panel::actionControls());
    }

private Q_SLOTS:
    void init() {
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        fixture = std::make_unique<PlatformFixture>();
        QVERIFY(fixture->started());
        fixture->fillSession();
        window = new app::MainWindow(QStringLiteral("岚鹊"));
        new receive::ChannelSearchController(window->channel2, window->channel3, app::platformAccess,
                                              window);
    }
    void cleanup() {
        testsupport::waitForWork();
        delete window;
        fixture.reset();
    }

    void channel2SearchListsTheProjectsAndSelectsTheFirst() {
        platform().scriptNextReply(
            kChannel2Search,
            reply(QStringLiteral(
                "{\"code\":200,\"data\":[{\"id\":\"50001\",\"mc\":\"抖音\\/快手\",\"dj\":\"1.20\"},"
                "{\"id\":\"50002\",\"mc\":\"没有价格\",\"dj\":\"\"},"
                "{\"id\":\"50003\",\"mc\":\"微信\",\"dj\":\"0.80\"}],\"msg\":\"ok\"}")),
            1500);
        searchChannel2(QStringLiteral("抖 音"));
        QCOMPARE(itemsOf(two()->projects), (QStringList{QStringLiteral("[50001]抖音/快手 - {价格}：1.20"),
                                                        QStringLiteral("[50003]微信 - {价格}：0.80")}));
        QCOMPARE(two()->projects->currentIndex(), 0);
        const QStringList sent = fixture->targets(QString::fromStdString(kChannel2Search), 1500);
        QCOMPARE(sent.size(), 1);
        // The keyword goes out as typed; only the space is escaped by the transport.
        QCOMPARE(sent.first(),
                 QStringLiteral("/yh_qh/liebiao_ss/username=demo01&password=demo123&ss=抖%20音"));
    }

    void channel2SearchDisablesItsControlsWhileTheRequestRuns() {
        two()->projects->addItem(QStringLiteral("[1]旧项目 - {价格}：1"));
        platform().setFault(kChannel2Search, sim::Delay{400}, 1);
        platform().scriptNextReply(kChannel2Search, reply(QStringLiteral("{\"data\":[],\"msg\":\"ok\"}")));
        QTest::mouseClick(two()->searchButton, Qt::LeftButton);
        QVERIFY(controlsEnabled(two(), receive::Channel2Panel::actionControls(), false));
        QCOMPARE(two()->projects->count(), 0);
        // The other panel stays usable.
        QVERIFY(controlsEnabled(three(), receive::Channel3Panel::actionControls(), true));
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(controlsEnabled(two(), receive::Channel2Panel::actionControls(), true));
    }

    void channel2ReplyWithoutMsgLeavesTheComboEmpty_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("no msg") << QStringLiteral(
            "{\"data\":[{\"id\":\"50001\",\"mc\":\"甲\",\"dj\":\"1\"}],\"code\":1}");
        QTest::newRow("list cut short")
            << QStringLiteral("{\"msg\":\"ok\",\"data\":[{\"id\":\"50001\",\"mc\":\"甲\"");
        QTest::newRow("platform refusal") << QStringLiteral("0|账号或密码错误");
    }
    void channel2ReplyWithoutMsgLeavesTheComboEmpty() {
        QFETCH(QString, body);
        two()->projects->addItem(QStringLiteral("[50009]旧 - {价格}：1"));
        platform().scriptNextReply(kChannel2Search, reply(body));
        searchChannel2(QStringLiteral("甲"));
        QCOMPARE(two()->projects->count(), 0);
    }

    void channel2SearchWithoutAnAnswerComesBack() {
        platform().setFault(kChannel2Search, sim::NoAnswer{}, 1);
        searchChannel2(QStringLiteral("甲"));
        QCOMPARE(two()->projects->count(), 0);
    }

    void channel3SearchListsTheNamesOnItsOwnService() {
        three()->offers->addItem(QStringLiteral("kept"));
        platform().scriptNextReply(
            kChannel3Search,
            reply(QStringLiteral(
                "{\"code\":200,\"data\":[{\"name\":\"[60001]抖音\\/快手专属\"},{\"name\":\"\"},"
                "{\"name\":\"[60002]微信专属\"}],\"msg\":\"Success\"}")),
            1600);
        three()->searchBox->setText(QStringLiteral("专属"));
        clickAndSettle(three()->searchButton, three(), receive::Channel3Panel::actionControls());
        QCOMPARE(itemsOf(three()->projects),
                 (QStringList{QStringLiteral("[60001]抖音/快手专属"), QStringLiteral("[60002]微信专属")}));
        QCOMPARE(three()->projects->currentIndex(), 0);
        // A new search leaves the offers of the last load alone.
        QCOMPARE(itemsOf(three()->offers), QStringList{QStringLiteral("kept")});
        QCOMPARE(fixture->targets(QString::fromStdString(kChannel3Search), 1600),
                 QStringList{QStringLiteral("/yh_qh/liebiao_zsss/username=demo01&password=demo123&ss=专属")});
    }

    void offersShowLoadingThenTheListedOffersByPrice() {
        platform().setFault(kOffers, sim::Delay{400}, 1);
        platform().scriptNextReply(
            kOffers,
            reply(offersBody(
                {offer("60001-A1", "2", "在线:5 可用:3"), offer("60001-B2", "11", "在线:5 可用:3"),
                 offer("60001-C3", "1", "在线:5 可用:0"), offer("60001-D4", "1", "在线:9 可用:9"),
                 offer("60001-E5", "10.6667", "在线:5 可用:3"), offer("60001-F6", "2", "在线:7 可用:2")})),
            1600);
        three()->projects->addItem(QStringLiteral("[60001]抖音/快手专属"));
        QTest::mouseClick(three()->loadOffersButton, Qt::LeftButton);
        QCOMPARE(itemsOf(three()->offers), QStringList{projects::kOffersLoadingItem});
        QCOMPARE(three()->offers->currentIndex(), 0);
        QVERIFY(controlsEnabled(three(), receive::Channel3Panel::actionControls(), false));
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(controlsEnabled(three(), receive::Channel3Panel::actionControls(), true));
        QCOMPARE(
            itemsOf(three()->offers),
            (QStringList{
                QStringLiteral("60001-D4-[60001]抖音/快手-价格：1.500-在线:9 可用:9-------号段：165"),
                QStringLiteral("60001-A1-[60001]抖音/快手-价格：3.000-在线:5 可用:3-------号段：165"),
                QStringLiteral("60001-F6-[60001]抖音/快手-价格：3.000-在线:7 可用:2-------号段：165"),
                QStringLiteral("60001-E5-[60001]抖音/快手-价格：16.000-在线:5 可用:3-------号段：165")}));
        QCOMPARE(three()->offers->currentIndex(), 0);
        QCOMPARE(
            fixture->targets(QString::fromStdString(kOffers), 1600),
            QStringList{QStringLiteral("/yh_qh/liebiao_zsjz/username=demo01&password=demo123&zsid=60001")});
    }

    void offersLoadEndings_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("no Success shows the failure item")
            << QStringLiteral("{\"code\":500,\"msg\":\"error\"}") << QStringList{projects::kOffersFailedItem};
        QTest::newRow("empty reply shows the failure item")
            << QString() << QStringList{projects::kOffersFailedItem};
        QTest::newRow("Success without an acceptable offer leaves it empty")
            << offersBody({offer("60001-B2", "11", "在线:5 可用:3"), offer("60001-C3", "1", "在线:5 可用:0")})
            << QStringList{};
        QTest::newRow("Success with an empty list leaves it empty")
            << QStringLiteral("{\"code\":200,\"data\":[],\"msg\":\"Success\"}") << QStringList{};
    }
    void offersLoadEndings() {
        QFETCH(QString, body);
        QFETCH(QStringList, items);
        platform().scriptNextReply(kOffers, reply(body));
        loadOffersFor(QStringLiteral("[60001]抖音专属"));
        QCOMPARE(itemsOf(three()->offers), items);
        QCOMPARE(three()->offers->currentIndex(), items.isEmpty() ? -1 : 0);
    }

    void projectWithoutABracketedIdLoadsNothing() {
        three()->offers->addItem(QStringLiteral("kept"));
        loadOffersFor(QStringLiteral("抖音专属"));
        QCOMPARE(itemsOf(three()->offers), QStringList{QStringLiteral("kept")});
        QVERIFY(fixture->targets(QString::fromStdString(kOffers)).isEmpty());
    }

    void choosingAnOfferLogsItAndCopyPutsItOnTheClipboard() {
        const QString first = QStringLiteral("60001-A1-[60001]甲-价格：1.500-在线:1-号段：165");
        const QString second = QStringLiteral("60001-B2-[60001]甲-价格：3.000-在线:1-号段：170");
        three()->offers->addItems({first, second});
        three()->smsLog->setPlainText(QStringLiteral("旧行\r\n"));
        // The user picks the second offer from the list.
        three()->offers->setFocus();
        QTest::keyClick(three()->offers, Qt::Key_Down);
        QCOMPARE(three()->offers->currentText(), second);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(three()->copyOfferButton, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), second);
        QCOMPARE(three()->smsLog->toPlainText().count(second), 2);
        QVERIFY(three()->smsLog->toPlainText().startsWith(QStringLiteral("旧行")));
    }
};

QTEST_MAIN(ChannelSearchGuiTest)
#include "channel_search_gui_test.moc"
