#include <QThread>
#include <QtTest>
#include <memory>
#include <mutex>
#include <optional>

#include "kernel/tasks.h"
#include "net/http_request.h"
#include "net/name_lookup.h"
#include "raw_http_server.h"
#include "renting/rent_intents.h"
#include "renting/renting_notices.h"
#include "ui/message_box.h"

// A rent request whose answer comes cut after a while: the user is told at once, with how to check and
// give back the number, and its intent is resolved as unanswered once the user has checked (else it stays
// open for the next login); a run stopped while it waited (a stop click, closing) asks nobody and leaves the
// intent open for the next login, so an ending client never waits for a box.
Q_DECLARE_METATYPE(renting::RentIntentOutcome)

namespace {
kernel::Work<void> writtenAtOnce() {
    co_return;
}

struct RecordingLog : renting::RentIntentLog {
    std::mutex mutex;
    QStringList recorded;
    QList<renting::RentIntentOutcome> resolved;

    kernel::Work<void> record(const QString& key, const renting::RentIntent&) override {
        {
            std::lock_guard lock(mutex);
            recorded << key;
        }
        return writtenAtOnce();
    }
    void resolve(const QString&, renting::RentIntentOutcome outcome, const QString&) override {
        std::lock_guard lock(mutex);
        resolved << outcome;
    }
};

kernel::Work<void> rentOnce(renting::Ledger ledger, QString url, std::shared_ptr<bool> answered) {
    const renting::RentIntent intent{1, QStringLiteral("1001"), {}, {}};
    *answered = (co_await renting::sendRent(ledger, net::getAnswer(url), intent)).has_value();
}
}  // namespace

class RentingNoticesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"}) qunsetenv(name);
    }
    void cleanup() { ui::removeMessageRecorder(); }

    void aLostAnswerIsToldUnlessTheRunWasStopped_data() {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("checked");
        QTest::newRow("run goes on, the user has checked") << false << true;
        QTest::newRow("run goes on, the user checks later") << false << false;
        QTest::newRow("run stopped while the request waits") << true << false;
    }
    void aLostAnswerIsToldUnlessTheRunWasStopped() {
        QFETCH(bool, stopped);
        QFETCH(bool, checked);
        ui::installMessageRecorder();
        ui::queueAnswer(checked ? ui::MsgAnswer::Yes : ui::MsgAnswer::No);
        auto log = std::make_shared<RecordingLog>();
        RawHttpServer server([](const QByteArray&) {
            QThread::msleep(600);
            return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n1|1380");
        });
        QObject owner;
        kernel::Tasks tasks(&owner);
        auto answered = std::make_shared<bool>(true);
        bool ended = false;
        tasks.start(rentOnce({log, nullptr},
                             QString::fromLatin1(server.base()) + QStringLiteral("/yh_qh/id=1001"), answered),
                    [&ended] { ended = true; });
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 5000);
        if (stopped) tasks.cancelAll();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);

        QCOMPARE(log->recorded.size(), 1);
        if (stopped) {
            QVERIFY(log->resolved.isEmpty());
            QVERIFY(ui::shownMessages().isEmpty());
        } else {
            QVERIFY(!*answered);
            // Resolved as told only once the user has checked; "稍后核对" leaves it open for the next login.
            QCOMPARE(log->resolved,
                     checked ? QList<renting::RentIntentOutcome>{renting::RentIntentOutcome::Unanswered}
                             : QList<renting::RentIntentOutcome>{});
            QCOMPARE(ui::shownMessages().size(), 1);
            const ui::ShownMessage told = ui::shownMessages().at(0);
            QVERIFY2(told.text.contains(QStringLiteral("未收到平台应答")), qPrintable(told.text));
            // It says how to check and give back the number: the typed-number way.
            QVERIFY2(told.text.contains(QStringLiteral("“指定号码”")) &&
                         told.text.contains(QStringLiteral("号码已在使用中")),
                     qPrintable(told.text));
            QCOMPARE(told.buttons, ui::MsgButtons::YesNo);
            QCOMPARE(told.yesText, QStringLiteral("已核对"));
            QCOMPARE(told.noText, QStringLiteral("稍后核对"));
        }
    }

    // A rent request that never left the machine rented nothing: it is told as not sent, with the reason,
    // resolved as such (not counted as an unanswered rent), and the run ends. One the platform may have
    // received stays an unanswered rent.
    void aRequestThatNeverLeftIsToldAsNotSent_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("told");
        QTest::addColumn<renting::RentIntentOutcome>("outcome");
        QTest::newRow("refused connection")
            << "refused"
            << "取号请求未能发出：服务器拒绝连接" << renting::RentIntentOutcome::NotSent;
        QTest::newRow("no name") << "no name"
                                 << "取号请求未能发出：无法解析服务器地址"
                                 << renting::RentIntentOutcome::NotSent;
        QTest::newRow("proxy asks for credentials")
            << "proxy 407"
            << "取号请求未能发出：代理服务器出错" << renting::RentIntentOutcome::NotSent;
        QTest::newRow("proxy gateway error: may have been forwarded")
            << "proxy 502"
            << "未收到平台应答" << renting::RentIntentOutcome::Unanswered;
    }
    void aRequestThatNeverLeftIsToldAsNotSent() {
        QFETCH(QString, way);
        QFETCH(QString, told);
        QFETCH(renting::RentIntentOutcome, outcome);
        ui::installMessageRecorder();
        auto log = std::make_shared<RecordingLog>();
        RefusingPort refusing;
        QString url = QStringLiteral("http://127.0.0.1:%1/yh_qh/id=1001").arg(refusing.port());
        std::unique_ptr<RawHttpServer> proxy;
        if (way == "no name") {
            net::setNameLookup([](const std::string&) {
                return net::LookupResult{boost::asio::error::host_not_found, {}};
            });
            url = QStringLiteral("http://platform.test:81/yh_qh/id=1001");
        } else if (way.startsWith("proxy")) {
            const int status = way.endsWith("407") ? 407 : 502;
            proxy = std::make_unique<RawHttpServer>(
                [status](const QByteArray&) { return RawHttpServer::response(status, "proxy"); });
            qputenv("http_proxy", proxy->base());
        }
        QObject owner;
        kernel::Tasks tasks(&owner);
        auto answered = std::make_shared<bool>(true);
        bool ended = false;
        tasks.start(rentOnce({log, nullptr}, url, answered), [&ended] { ended = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
        qunsetenv("http_proxy");
        net::setNameLookup(nullptr);

        QVERIFY(!*answered);
        QCOMPARE(log->recorded.size(), 1);
        QCOMPARE(log->resolved, QList<renting::RentIntentOutcome>{outcome});
        QCOMPARE(ui::shownMessages().size(), 1);
        QVERIFY2(ui::shownMessages()[0].text.contains(told), qPrintable(ui::shownMessages()[0].text));
        if (outcome == renting::RentIntentOutcome::NotSent)
            QVERIFY(!ui::shownMessages()[0].text.contains(QStringLiteral("未收到平台应答")));
    }
};

QTEST_MAIN(RentingNoticesTest)
#include "renting_notices_test.moc"
