/*
 * Checks which failed transfers leave it in doubt whether the platform got the request, and how
 * the user's answer decides on sending again. Questions go to the message recorder, which replies
 * with answers queued beforehand.
 */
#include <QtTest>

#include "ui/message_box.h"
#include "ui/unanswered_request.h"

using net::TransferFailure;
// QFETCH and addColumn need the enum as a metatype; the macro has to stand at global scope.
Q_DECLARE_METATYPE(net::TransferFailure)

// Which requests without an answer may have been carried out, and the questions about them.
class UnansweredRequestTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so every one starts with an empty record.
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
    }
    void cleanup() { ui::removeMessageRecorder(); }

    // Doubt remains only for an unanswered request that timed out or broke off; where no
    // connection came about, nothing can have been carried out.
    void mayHaveReachedPlatform_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<TransferFailure>("failure");
        QTest::addColumn<bool>("doubt");
        QTest::newRow("answered") << true << TransferFailure::None << false;
        QTest::newRow("timed out after sending") << false << TransferFailure::TimedOut << true;
        QTest::newRow("connection broken") << false << TransferFailure::Broken << true;
        QTest::newRow("host not found") << false << TransferFailure::HostUnknown << false;
        QTest::newRow("connection refused") << false << TransferFailure::Refused << false;
        QTest::newRow("address not usable") << false << TransferFailure::Unsupported << false;
    }
    void mayHaveReachedPlatform() {
        QFETCH(bool, answered);
        QFETCH(TransferFailure, failure);
        QFETCH(bool, doubt);
        QCOMPARE(ui::mayHaveReachedPlatform({QString(), answered, failure}), doubt);
    }

    // "否" sends nothing and shows the records; "是" sends and shows nothing.
    void confirmingSendsOnlyOnYes() {
        int shown = 0;
        const ui::UnansweredRequest request{QStringLiteral("号码 13800000001 的发送短信"),
                                            QStringLiteral("发送列表")};
        // The answer must be queued before the call that asks for it.
        ui::queueAnswer(ui::MsgAnswer::No);
        QVERIFY(!ui::confirmSendingAgain(request, [&] { ++shown; }));
        QCOMPARE(shown, 1);
        ui::queueAnswer(ui::MsgAnswer::Yes);
        QVERIFY(ui::confirmSendingAgain(request, [&] { ++shown; }));
        // Still 1: the callback ran for No and not for Yes.
        QCOMPARE(shown, 1);
        // Entry 0 is the question answered with No; value() yields a default entry if nothing was
        // recorded, so the checks fail without an out-of-range access.
        const ui::ShownMessage asked = ui::shownMessages().value(0);
        QVERIFY(
            asked.text.contains(QStringLiteral("上一次号码 13800000001 的发送短信请求没有收到平台的回答")));
        QVERIFY(asked.text.contains(QStringLiteral("“发送列表”")));
        QCOMPARE(asked.buttons, ui::MsgButtons::YesNo);
    }
};

QTEST_MAIN(UnansweredRequestTest)
#include "unanswered_request_test.moc"
