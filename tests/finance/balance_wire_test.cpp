#include <QtTest>

#include "finance/balance_wire.h"

class BalanceReplyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void balances_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("invite");
        QTest::newRow("two parts") << "12.50|3.00" << true << "12.50"
                                   << "3.00";
        QTest::newRow("more parts") << "1|2|3" << true << "1"
                                    << "2";
        QTest::newRow("trailing bar is no second part") << "5.00|" << false << ""
                                                        << "";
        QTest::newRow("refusal without bar") << "账号或密码错误" << false << ""
                                             << "";
        QTest::newRow("empty second part inside") << "5.00||" << true << "5.00"
                                                  << "";
        QTest::newRow("no answer") << "" << false << ""
                                   << "";
    }
    void balances() {
        QFETCH(QString, answer);
        QFETCH(bool, read);
        const auto b = finance::parseBalances(answer);
        QCOMPARE(b.has_value(), read);
        if (!b) return;
        QTEST(b->balance, "balance");
        QTEST(b->inviteBalance, "invite");
    }
};

QTEST_GUILESS_MAIN(BalanceReplyTest)
#include "balance_wire_test.moc"
