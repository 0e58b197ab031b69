/*
 * Checks how a reply of the form status|text becomes a message text and an icon. A data table
 * feeds single replies to readReply, then a second test sends two replies through showReply and
 * reads them back from the message recorder.
 */
#include <QtTest>

#include "ui/message_box.h"

// How a platform reply reads in a message: the text after the status field, the icon from the status.
class ReplyTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only an exact "1" or "0" before the first bar counts as a status, giving Information or
    // Warning. Every other row keeps its whole text and gets Question.
    void readReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        const int info = int(ui::MsgIcon::Information), warning = int(ui::MsgIcon::Warning),
                  question = int(ui::MsgIcon::Question);
        QTest::newRow("success") << QStringLiteral("1|充值成功，充值金额5.00元")
                                 << QStringLiteral("充值成功，充值金额5.00元") << info;
        QTest::newRow("refusal") << QStringLiteral("0|余额不足，请充值") << QStringLiteral("余额不足，请充值")
                                 << warning;
        // Only the first bar separates: "1|甲|乙" loses "1|" and keeps "甲|乙".
        QTest::newRow("a bar inside the text stays") << QStringLiteral("1|甲|乙") << QStringLiteral("甲|乙")
                                                     << info;
        QTest::newRow("empty text after the status") << QStringLiteral("0|") << QString() << warning;
        QTest::newRow("no status field") << QStringLiteral("修改成功") << QStringLiteral("修改成功") << question;
        QTest::newRow("another status") << QStringLiteral("2|处理中") << QStringLiteral("2|处理中") << question;
        // The field is compared untrimmed, so " 1" does not match "1" and the leading space stays
        // in the text.
        QTest::newRow("status with a space is not a status")
            << QStringLiteral(" 1|提交成功") << QStringLiteral(" 1|提交成功") << question;
        QTest::newRow("empty") << QString() << QString() << question;
    }
    void readReply() {
        QFETCH(QString, reply);
        QFETCH(QString, text);
        QFETCH(int, icon);
        const ui::ReplyText shown = ui::readReply(reply);
        QCOMPARE(shown.text, text);
        QCOMPARE(int(shown.icon), icon);
    }

    void showReplyShowsTheTextWithItsIcon() {
        ui::installMessageRecorder();
        // The count of 2 below must cover only the two replies shown here, so earlier records are
        // dropped first.
        ui::clearShownMessages();
        ui::showReply(QStringLiteral("1|提交成功"));
        ui::showReply(QStringLiteral("0|余额不足，请充值"));
        const QList<ui::ShownMessage> shown = ui::shownMessages();
        // QCOMPARE leaves the function on a mismatch, so the indexing below runs only with both
        // entries present.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, QStringLiteral("提交成功"));
        QCOMPARE(shown[0].icon, ui::MsgIcon::Information);
        QCOMPARE(shown[1].text, QStringLiteral("余额不足，请充值"));
        QCOMPARE(shown[1].icon, ui::MsgIcon::Warning);
        ui::removeMessageRecorder();
    }
};

QTEST_MAIN(ReplyTextTest)
#include "reply_text_test.moc"
