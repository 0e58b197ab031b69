#include <QtTest>

#include "renting/give_back_texts.h"

using renting::GiveBack;
using renting::ListedForGiveBack;

// What the release-all and blacklist-all buttons ask, and what a row kept after a give-back says.
class GiveBackTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theButtonsAskWhatWillHappen_data() {
        QTest::addColumn<bool>("blacklist");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("sending");
        QTest::newRow("release, one waits") << false << 3 << 1 << "列表中还有1个号码尚未收到短信，确定全部释放？" << false;
        QTest::newRow("release, all wait") << false << 2 << 2 << "列表中还有2个号码尚未收到短信，确定全部释放？" << false;
        QTest::newRow("release, none waits: nothing asked") << false << 3 << 0 << "" << false;
        QTest::newRow("release, empty list") << false << 0 << 0 << "" << false;
        QTest::newRow("blacklist names them all") << true << 2 << 0 << "拉黑列表中全部2个号码？" << false;
        QTest::newRow("blacklist, waiting or not") << true << 5 << 4 << "拉黑列表中全部5个号码？" << false;
        QTest::newRow("send list, waiting to send") << false << 3 << 2 << "列表中还有2个号码尚未发送短信，确定全部释放？"
                                                    << true;
        QTest::newRow("send list, none waits") << false << 3 << 0 << "" << true;
        QTest::newRow("send list, blacklist") << true << 3 << 2 << "拉黑列表中全部3个号码？" << true;
        QTest::newRow("blacklist, empty list") << true << 0 << 0 << "" << false;
    }
    void theButtonsAskWhatWillHappen() {
        QFETCH(bool, blacklist);
        QFETCH(int, listed);
        QFETCH(int, waiting);
        QFETCH(bool, sending);
        const ListedForGiveBack what{listed, waiting,
                                     sending ? ListedForGiveBack::Waits::ToSend : ListedForGiveBack::Waits::ForSms};
        QTEST(renting::giveBackAllQuestion(blacklist ? GiveBack::Blacklist : GiveBack::Release, what), "question");
    }

    void aFailedRowSaysWhy() {
        QCOMPARE(renting::giveBackFailedText(QStringLiteral("连接超时，服务器未应答")),
                 QStringLiteral("释放失败：连接超时，服务器未应答"));
        QCOMPARE(renting::giveBackFailedText(QString()), QStringLiteral("释放失败"));
    }
};

QTEST_APPLESS_MAIN(GiveBackTextsTest)
#include "give_back_texts_test.moc"
