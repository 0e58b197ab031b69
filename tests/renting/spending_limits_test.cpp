#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "kernel/client_settings.h"
#include "renting/spending_limits.h"

using namespace renting;

Q_DECLARE_METATYPE(renting::SpendingLimits)

// The three fields of the spending guards: what they take, what they refuse and how they are kept.
class SpendingLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsAreRead_data() {
        QTest::addColumn<QString>("daily");
        QTest::addColumn<QString>("misses");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<SpendingLimits>("limits");
        QTest::newRow("all empty: no limit") << "" << "" << "" << SpendingLimits{};
        QTest::newRow("zeros: no limit") << "0" << "0" << "0" << SpendingLimits{};
        QTest::newRow("whole numbers and a whole amount") << "50" << "5" << "20" << SpendingLimits{50, 5, 2000};
        QTest::newRow("spaces around") << " 50 " << "\t5" << " 20 " << SpendingLimits{50, 5, 2000};
        QTest::newRow("one decimal") << "" << "" << "12.5" << SpendingLimits{0, 0, 1250};
        QTest::newRow("two decimals") << "" << "" << "0.05" << SpendingLimits{0, 0, 5};
        QTest::newRow("a trailing point") << "" << "" << "3." << SpendingLimits{0, 0, 300};
    }
    void fieldsAreRead() {
        QFETCH(QString, daily);
        QFETCH(QString, misses);
        QFETCH(QString, floor);
        const SpendingLimitsReading read = readSpendingLimitTexts({daily, misses, floor});
        QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
        QVERIFY(read.limits.has_value());
        QTEST(*read.limits, "limits");
    }

    void badTextIsRefusedNamingItsField_data() {
        QTest::addColumn<QString>("daily");
        QTest::addColumn<QString>("misses");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("named");
        QTest::newRow("letters in the count") << "五十" << "" << "" << kDailyRentalsCaption;
        QTest::newRow("a negative count") << "-1" << "" << "" << kDailyRentalsCaption;
        QTest::newRow("a fraction of a number") << "2.5" << "" << "" << kDailyRentalsCaption;
        QTest::newRow("a count past any real limit") << "99999999" << "" << "" << kDailyRentalsCaption;
        QTest::newRow("misses with a unit") << "" << "5个" << "" << kConsecutiveMissesCaption;
        QTest::newRow("an amount of three decimals") << "" << "" << "1.005" << kBalanceFloorCaption;
        QTest::newRow("a negative amount") << "" << "" << "-3" << kBalanceFloorCaption;
        QTest::newRow("an amount with a currency sign") << "" << "" << "¥20" << kBalanceFloorCaption;
        QTest::newRow("an amount without its whole part") << "" << "" << ".5" << kBalanceFloorCaption;
        QTest::newRow("the first bad field is named") << "x" << "y" << "z" << kDailyRentalsCaption;
    }
    void badTextIsRefusedNamingItsField() {
        QFETCH(QString, daily);
        QFETCH(QString, misses);
        QFETCH(QString, floor);
        QFETCH(QString, named);
        const SpendingLimitsReading read = readSpendingLimitTexts({daily, misses, floor});
        QVERIFY(!read.limits.has_value());
        QVERIFY2(read.problem.contains(named), qPrintable(read.problem));
    }

    void limitsShowAsTheyWereTyped() {
        const SpendingLimitTexts texts = spendingLimitTexts({50, 0, 1205});
        QCOMPARE(texts.dailyRentals, QStringLiteral("50"));
        QCOMPARE(texts.consecutiveMisses, QString());
        QCOMPARE(texts.balanceFloor, QStringLiteral("12.05"));
        QCOMPARE(fenText(2000), QStringLiteral("20"));
        QCOMPARE(fenText(1250), QStringLiteral("12.5"));
        QCOMPARE(fenText(-30), QStringLiteral("-0.3"));
        QCOMPARE(fenText(0), QStringLiteral("0"));
        // A balance reads as the status bar shows it.
        QCOMPARE(balanceText(9440), QStringLiteral("94.40"));
        QCOMPARE(balanceText(500), QStringLiteral("5.00"));
        QCOMPARE(balanceText(7), QStringLiteral("0.07"));
        QCOMPARE(balanceText(-30), QStringLiteral("-0.30"));
    }

    void balancesOfThePlatformAreRead() {
        QCOMPARE(balanceFen(QStringLiteral("12.50")), std::optional<qint64>(1250));
        QCOMPARE(balanceFen(QStringLiteral("-0.3")), std::optional<qint64>(-30));
        QCOMPARE(balanceFen(QStringLiteral("0.005")), std::optional<qint64>(1));
        QCOMPARE(balanceFen(QString()), std::nullopt);
        QCOMPARE(balanceFen(QStringLiteral("余额")), std::nullopt);
        QCOMPARE(balanceFen(QStringLiteral("nan")), std::nullopt);
    }

    void limitsAreKeptPerAccountInThePrivateSettingsFile() {
        QTemporaryDir store;
        {
            kernel::ClientSettings settings(store.path());
            QVERIFY(writeSpendingLimits(settings, QStringLiteral("demo01"), {50, 5, 2000}));
            // Names that would make a group path of their own elsewhere stay apart.
            QVERIFY(writeSpendingLimits(settings, QStringLiteral("岚鹊/用户"), {3, 0, 0}));
            // Written at once: the window that saves them says when they could not be kept.
            QVERIFY(!settings.hasUnwritten());
        }
        // The next login reads them back from the file.
        kernel::ClientSettings settings(store.path());
        QCOMPARE(readSpendingLimits(settings, QStringLiteral("demo01")), (SpendingLimits{50, 5, 2000}));
        QCOMPARE(readSpendingLimits(settings, QStringLiteral("岚鹊/用户")), (SpendingLimits{3, 0, 0}));
        QCOMPARE(readSpendingLimits(settings, QStringLiteral("岚鹊")), SpendingLimits{});
        const QFileDevice::Permissions mode = QFileInfo(settings.filePath()).permissions();
        QVERIFY(mode.testFlag(QFileDevice::ReadOwner) && mode.testFlag(QFileDevice::WriteOwner));
        QCOMPARE(mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                         QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QVERIFY(writeSpendingLimits(settings, QStringLiteral("demo01"), {}));
        QCOMPARE(readSpendingLimits(kernel::ClientSettings(store.path()), QStringLiteral("demo01")), SpendingLimits{});
    }

    // A file an earlier version wrote (its groups and keys) still gives the user's limits.
    void limitsOfAnEarlierFileAreRead() {
        QTemporaryDir store;
        {
            QFile file(store.filePath(QStringLiteral("client.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // "demo01" in hex.
            file.write("[spendingGuard]\n64656d6f3031\\dailyRentals=7\n64656d6f3031\\consecutiveMisses=2\n"
                       "64656d6f3031\\balanceFloorFen=150\n64656d6f3031\\missesForgivenAt=1798000000\n");
        }
        const kernel::ClientSettings settings(store.path());
        QCOMPARE(readSpendingLimits(settings, QStringLiteral("demo01")), (SpendingLimits{7, 2, 150}));
        QCOMPARE(readMissesForgivenAt(settings, QStringLiteral("demo01")), QDateTime::fromSecsSinceEpoch(1798000000));
    }

    void theChoiceToGoOnIsKeptPerAccount() {
        QTemporaryDir store;
        kernel::ClientSettings settings(store.path());
        QVERIFY(!readMissesForgivenAt(settings, QStringLiteral("demo01")).isValid());
        const QDateTime at = QDateTime::fromSecsSinceEpoch(1798000000);
        QVERIFY(writeMissesForgivenAt(settings, QStringLiteral("demo01"), at));
        QCOMPARE(readMissesForgivenAt(settings, QStringLiteral("demo01")), at);
        QVERIFY(!readMissesForgivenAt(settings, QStringLiteral("demo02")).isValid());
        QCOMPARE(readMissesForgivenAt(kernel::ClientSettings(store.path()), QStringLiteral("demo01")), at);
    }
};

QTEST_GUILESS_MAIN(SpendingLimitsTest)
#include "spending_limits_test.moc"
