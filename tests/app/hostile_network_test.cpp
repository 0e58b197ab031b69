#include <QtTest>

#include <condition_variable>
#include <mutex>
#include <set>

#include "client_workflows.h"
#include "journal/rental_journal.h"
#include "journal_test_support.h"
#include "kernel/clock.h"
#include "net/name_lookup.h"
#include "net/transfer.h"
#include "raw_http_server.h"
#include "sim/platform.h"
#include "test_clock.h"
#include "ui/message_box.h"

using testsupport::ClientUnderTest;
using testsupport::PlatformFixture;

namespace {

enum class Hostility { Interim, Trickle, HugeBody, HungLookUp, SlowPolls, RedirectLoop, ProxyErrorPage };
enum class Flow { Rent, GiveBack, Login };

// The API host goes by a name, so its look-up can hang: "platform.test" is the fixture's address until
// the look-up is made to hang, and then never answers until released.
struct PlatformName {
    std::mutex mutex;
    std::condition_variable released;
    std::string address;
    bool hanging = false;

    net::LookupResult operator()(const std::string& host) {
        std::unique_lock lock(mutex);
        if (host != "platform.test") return net::LookupResult{net::asio::error::host_not_found, {}};
        released.wait(lock, [this] { return !hanging; });
        return net::LookupResult{{}, {net::asio::ip::make_address(address)}};
    }
    void hang(bool on) {
        const std::lock_guard lock(mutex);
        hanging = on;
        released.notify_all();
    }
};

// Every time-out of the client divided by this while the fault holds: 15 s become 750 ms, so the whole
// request ends after 3 s.
constexpr int kTimeoutDivisor = 20;

std::set<QString> heldByPlatform(PlatformFixture& fixture) {
    std::set<QString> held;
    for (const sim::Rental& r : fixture.platform().rentals())
        if (r.user == "demo01") held.insert(QString::fromStdString(r.phone));
    return held;
}

std::set<QString> listed(ClientUnderTest& c) {
    std::set<QString> numbers;
    const receive::RentalList* list = c.controller()->channel1->rentals();
    for (int i = 0; i < list->count(); ++i) numbers.insert(list->at(i).number);
    return numbers;
}

struct Journaled {
    std::set<QString> open;
    int unanswered = 0;
};

Journaled journaled(ClientUnderTest& c) {
    Journaled j;
    journal::RentalJournal* journal = c.controller()->rentalJournal.get();
    if (!journal || !journaltest::written(*journal)) return j;
    for (const journal::JournalEntry& e : journaltest::await(journal->openRentals(QStringLiteral("demo01"))))
        j.open.insert(e.number);
    const auto rows = journaltest::await(
        journal->statistics(QStringLiteral("demo01"), journal::StatisticsQuery::day(kernel::clock().now().date())));
    for (const journal::StatisticsRow& r : rows) j.unanswered += r.unanswered;
    return j;
}

bool anyMessageContains(const QString& text) {
    for (const ui::ShownMessage& m : ui::shownMessages())
        if (m.text.contains(text)) return true;
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Hostility)
Q_DECLARE_METATYPE(Flow)

// The rent, a give-back and login on a hostile network: what the platform holds against what the
// client lists and journals. A number the platform holds is listed, or open in the journal, or its
// rent request is counted as unanswered and the user was told; a listed number is one it holds.
class HostileNetworkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY", "no_proxy"}) qunsetenv(name);
    }
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        app::setTerminateHook([] {});
    }
    void cleanup() {
        net::setTimeoutDivisor(1);
        net::setNameLookup(nullptr);
        qunsetenv("http_proxy");
    }

    void platformAndClientAgree_data() {
        QTest::addColumn<Flow>("flow");
        QTest::addColumn<Hostility>("hostility");
        // What the user's side ends with: numbers listed after it, and whether the flow got through.
        QTest::addColumn<int>("listedAfter");
        QTest::addColumn<int>("heldAfter");
        QTest::addColumn<QString>("told");
        const QString lost = QStringLiteral("未收到平台应答");
        struct Cell {
            Hostility hostility;
            const char* name;
            int rentListed, rentHeld;
            QString rentTold;
            int giveBackListed, giveBackHeld;
            QString loginTold;  // "" when the login gets through
        };
        const QList<Cell> cells{
            {Hostility::Interim, "interim answer", 1, 1, {}, 0, 0, {}},
            {Hostility::Trickle, "trickle", 0, 1, lost, 1, 0, QStringLiteral("连接超时")},
            {Hostility::HugeBody, "100 MiB", 1, 1, {}, 0, 0, {}},
            // A rent whose name never resolved cannot have reached the platform: told as not sent.
            {Hostility::HungLookUp, "hung look-up", 0, 0, QStringLiteral("取号请求未能发出：无法解析服务器地址"), 1, 1,
             QStringLiteral("无法解析服务器地址")},
            {Hostility::SlowPolls, "slow polls", 1, 1, {}, 0, 0, {}},
            {Hostility::RedirectLoop, "redirect loop", 0, 0, lost, 1, 1, QStringLiteral("重定向次数过多")},
            {Hostility::ProxyErrorPage, "proxy error page", 0, 0, lost, 1, 1, QStringLiteral("代理服务器出错")},
        };
        for (const Cell& c : cells) {
            QTest::addRow("rent, %s", c.name) << Flow::Rent << c.hostility << c.rentListed << c.rentHeld << c.rentTold;
            QTest::addRow("give-back, %s", c.name)
                << Flow::GiveBack << c.hostility << c.giveBackListed << c.giveBackHeld << QString();
            QTest::addRow("login, %s", c.name) << Flow::Login << c.hostility << -1 << 0 << c.loginTold;
        }
    }
    void platformAndClientAgree() {
        QFETCH(Flow, flow);
        QFETCH(Hostility, hostility);
        QFETCH(int, listedAfter);
        QFETCH(int, heldAfter);
        QFETCH(QString, told);

        PlatformFixture fixture(true, -1);
        QVERIFY(fixture.started());
        fixture.fillSession();
        auto name = std::make_shared<PlatformName>();
        name->address = fixture.address().toStdString();
        net::setNameLookup([name](const std::string& host) { return (*name)(host); });
        app::session().apiHost = QStringLiteral("platform.test");
        app::session().services = net::ServiceAddresses::onHost(app::session().apiHost, fixture.portOffset());
        RawHttpServer proxy([](const QByteArray&) {
            return RawHttpServer::response(502, "<html><head><title>502 Bad Gateway</title></head><body>proxy</body></html>",
                                           "Content-Type: text/html\r\n");
        });

        ClientUnderTest client(fixture);
        const QString path = flow == Flow::Rent ? QStringLiteral("/yh_qh/")
                             : flow == Flow::GiveBack ? QStringLiteral("/yh_sf/")
                                                      : QStringLiteral("/sign/");
        if (flow == Flow::Login) {
            app::session().userName.clear();
            app::session().password.clear();
            client.openLoginWindow();
        } else {
            testsupport::openMain(client);
            client.window->channel1->count->setText(QStringLiteral("1"));
            if (flow == Flow::GiveBack) {
                client.window->channel1->acquireButton->click();
                QVERIFY(testsupport::waitUntil([&] { return listed(client).size() == 1; }));
                QVERIFY(testsupport::settleWithEvents());
            }
        }
        ui::clearShownMessages();

        net::setTimeoutDivisor(kTimeoutDivisor);
        const std::string p = path.toStdString();
        switch (hostility) {
            case Hostility::Interim: fixture.platform().setFault(p, sim::Interim{}); break;
            case Hostility::Trickle: fixture.platform().setFault(p, sim::Trickle{100, 200, 4 * 1024 * 1024}); break;
            case Hostility::HugeBody: fixture.platform().setFault(p, sim::HugeBody{}); break;
            case Hostility::HungLookUp: name->hang(true); net::setNameLookup([name](const std::string& h) { return (*name)(h); }); break;
            case Hostility::SlowPolls: fixture.platform().setFault("/yh_qm/", sim::Delay{400}); break;
            case Hostility::RedirectLoop: fixture.platform().setFault(p, sim::RedirectLoop{}); break;
            case Hostility::ProxyErrorPage: qputenv("http_proxy", proxy.base()); break;
        }
        if (flow == Flow::Login) {
            client.loginWindow->userNameEdit->setText(QStringLiteral("demo01"));
            client.loginWindow->passwordEdit->setText(QStringLiteral("demo123"));
            client.loginWindow->loginButton->click();
        } else if (flow == Flow::Rent) {
            client.window->channel1->acquireButton->click();
        } else {
            ui::queueAnswer(ui::MsgAnswer::Yes);
            client.window->channel1->releaseAll->click();
        }
        QVERIFY(testsupport::settleWithEvents());
        name->hang(false);
        qunsetenv("http_proxy");
        net::setTimeoutDivisor(1);

        for (const ui::ShownMessage& m : ui::shownMessages())
            QVERIFY2(!m.text.contains(QStringLiteral("成功")), qPrintable(m.text));
        if (!told.isEmpty()) QVERIFY2(anyMessageContains(told), qPrintable(told));
        if (flow == Flow::Login) {
            QCOMPARE(client.mainWindowsOpened, told.isEmpty() ? 1 : 0);
            QVERIFY(heldByPlatform(fixture).empty());
            return;
        }
        const std::set<QString> held = heldByPlatform(fixture);
        const std::set<QString> shown = listed(client);
        const Journaled journal = journaled(client);
        QCOMPARE(int(held.size()), heldAfter);
        QCOMPARE(int(shown.size()), listedAfter);
        QCOMPARE(client.window->channel1->numbers->model()->rowCount(), listedAfter);
        // A listed number is held, or was given back without an answer and stays open in the journal.
        for (const QString& number : shown) QVERIFY2(held.count(number) || journal.open.count(number), qPrintable(number));
        // A held number the client does not know of is one whose rent answer was lost, counted and told.
        int unknown = 0;
        for (const QString& number : held)
            if (!shown.count(number) && !journal.open.count(number)) ++unknown;
        QVERIFY2(unknown <= journal.unanswered, qPrintable(QString::number(unknown)));
        if (unknown > 0) QVERIFY(anyMessageContains(QStringLiteral("未收到平台应答")));
        // Every listed number is open in the journal, so a crash now still gives it back at the next login.
        for (const QString& number : shown) QVERIFY2(journal.open.count(number), qPrintable(number));
    }

    // A rent whose answer trickles: the stop button does not cut it (its answer may carry a paid number),
    // but its limit ends it; the run comes back and no further rent goes out. A stopped run asks nobody:
    // the request stays open in the journal, to be told at the next login.
    void aStoppedRentWithATricklingAnswerEndsAtItsLimit() {
        PlatformFixture fixture(true, -1);
        QVERIFY(fixture.started());
        fixture.fillSession();
        ClientUnderTest client(fixture);
        testsupport::openMain(client);
        client.window->channel1->count->setText(QStringLiteral("3"));
        const QString caption = client.window->channel1->acquireButton->text();
        ui::clearShownMessages();
        net::setTimeoutDivisor(kTimeoutDivisor);
        fixture.platform().setFault("/yh_qh/", sim::Trickle{100, 200, 4 * 1024 * 1024});
        client.window->channel1->acquireButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(fixture.platform().requestsTo("/yh_qh/").size()), 1, 5000);
        client.window->channel1->acquireButton->click();  // the stop
        QCOMPARE(int(listed(client).size()), 0);  // not cut: still waiting for its answer
        QTRY_COMPARE_WITH_TIMEOUT(client.window->channel1->acquireButton->text(), caption, 10000);
        QVERIFY(testsupport::settleWithEvents());
        QCOMPARE(int(fixture.platform().requestsTo("/yh_qh/").size()), 1);
        QCOMPARE(int(heldByPlatform(fixture).size()), 1);
        QVERIFY(listed(client).empty());
        QCOMPARE(journaled(client).unanswered, 1);
        // Open for the next login to tell of (journal_test: aRequestOfThisRunIsNotTakenForOneOfTheLastRun);
        // this run's own journal does not take it for one of the last run.
        QVERIFY(journaltest::await(client.controller()->rentalJournal->takeUntoldUnanswered(QStringLiteral("demo01")))
                    .isEmpty());
    }
};

QTEST_MAIN(HostileNetworkTest)
#include "hostile_network_test.moc"
