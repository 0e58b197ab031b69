// Readers on their own threads while another thread rewrites the field.
#include "store/table_store.h"
#include "store_test_support.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using store::TableStore;
using store::test::StoreFixture;

namespace {

const QString kTable = QStringLiteral("表");
const QString kKey = QStringLiteral("所有");
const QString kField = QStringLiteral("设置");

// Values of very different lengths, each made of one character of its own, so a read that mixed two
// values or caught one half written shows as a wrong length or a foreign character.
QStringList distinctValues() {
    const QList<int> lengths{1, 9, 300, 4000, 70000, 2};
    QStringList values;
    for (int i = 0; i < lengths.size(); ++i) values << QString(lengths[i], QChar(u'甲' + i));
    return values;
}

}  // namespace

class TableStoreConcurrencyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readersNeverSeeAnEmptyOrMixedValue();
};

void TableStoreConcurrencyTest::readersNeverSeeAnEmptyOrMixedValue() {
    StoreFixture f;
    const QStringList values = distinctValues();
    QString error;
    QVERIFY(f.store.writeText(kTable, kKey, kField, values.first(), error));

    constexpr int kWrites = 300;
    constexpr int kReadsPerReader = 3000;
    std::atomic<bool> writerDone{false};
    std::atomic<int> failedWrites{0};
    std::atomic<int> failedReads{0};
    std::atomic<int> badValues{0};
    std::atomic<int> readsDuringWrites{0};

    std::thread writer([&] {
        TableStore store = f.store;
        QString writeError;
        for (int i = 0; i < kWrites; ++i) {
            if (!store.writeText(kTable, kKey, kField, values[i % values.size()], writeError)) ++failedWrites;
        }
        writerDone = true;
    });
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            TableStore store = f.store;
            QString readError;
            for (int reads = 0; reads < kReadsPerReader || !writerDone; ++reads) {
                QString value;
                if (!store.readText(kTable, kKey, kField, value, readError)) {
                    ++failedReads;
                } else if (!values.contains(value)) {
                    ++badValues;
                }
                if (!writerDone) ++readsDuringWrites;
            }
        });
    }
    writer.join();
    for (std::thread& reader : readers) reader.join();

    QCOMPARE(failedWrites.load(), 0);
    QCOMPARE(failedReads.load(), 0);
    QCOMPARE(badValues.load(), 0);
    QVERIFY(readsDuringWrites.load() > 0);
    QString last;
    QVERIFY(f.store.readText(kTable, kKey, kField, last, error));
    QCOMPARE(last, values[(kWrites - 1) % values.size()]);
}

QTEST_GUILESS_MAIN(TableStoreConcurrencyTest)
#include "table_store_concurrency_test.moc"
