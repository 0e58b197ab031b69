/*
 * Checks how three kinds of answer text become table cells and how table cells become CSV bytes.
 * The record tests parse a text, render the records that were kept through the cell function of
 * their kind, and compare the whole grid, so field order, skipped records and row numbers are
 * covered at once. The CSV tests compare exact bytes, since the byte order mark, quoting and line
 * ends matter to the program that opens the file.
 */
#include <QtTest>

#include "kernel/csv_text.h"
#include "finance/record_wire.h"

// The three record formats of the record lists and the CSV text of an export.
class RecordFormatsTest : public QObject {
    Q_OBJECT

    template <typename Record>
    static QList<QStringList> cells(const QList<Record>& records, QString (*cell)(const Record&, int, int),
                                    int columns) {
        // The cell function gets a row number counted from 1 over the parsed records, while
        // columns count from 0.
        QList<QStringList> out;
        for (int i = 0; i < records.size(); ++i) {
            QStringList row;
            for (int c = 0; c < columns; ++c) row << cell(records[i], c, i + 1);
            out << row;
        }
        return out;
    }

private Q_SLOTS:
    void usageRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        // The text sends the SMS before the time; the columns show the time first.
        QTest::newRow("time and SMS change places")
            << QStringLiteral("1001#c-演示#c-13800000000#c-0.50#c-验证码123456#c-2026-01-01 10:00")
            << QList<QStringList>{
                   {"1", "1001", "演示", "13800000000", "0.50", "2026-01-01 10:00", "验证码123456"}};
        // The first record has five fields and is dropped. Numbering counts the kept records, so
        // the one with ID 2 becomes row 1.
        QTest::newRow("5 fields skipped, numbered on")
            << QStringLiteral("1#c-a#c-b#c-c#c-d#c+2#c-a#c-b#c-c#c-d#c-e#c+3#c-a#c-b#c-c#c-d#c-e#c-f")
            << QList<QStringList>{{"1", "2", "a", "b", "c", "e", "d"}, {"2", "3", "a", "b", "c", "e", "d"}};
        QTest::newRow("empty") << QString() << QList<QStringList>{};
    }
    void usageRecords() {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(cells(finance::parseUsageRecords(text), finance::usageCell, 7), rows);
    }

    void withdrawals_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<QStringList>>("rows");
        // Commas separate withdrawals and bars separate their fields. The sixth field is never
        // shown; the last column takes the seventh.
        QTest::newRow("6 fields skipped, 7 show field 7")
            << QStringLiteral(
                   "张三|a@b.c|10.00|2026-01-02|已处理|x,李四|13900000000|20.00|2026-01-03|处理中|内部|"
                   "支付宝")
            << QList<QStringList>{{"1", "李四", "13900000000", "20.00", "2026-01-03", "处理中", "支付宝"}};
        // Split at commas, this text has at most two fields in a piece, far short of seven, so
        // nothing is kept.
        QTest::newRow("recharge format is no withdrawal")
            << QStringLiteral("K1,10,x,2026-01-01,成功|K2,20,x,2026-01-02,成功") << QList<QStringList>{};
    }
    void withdrawals() {
        QFETCH(QString, body);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(cells(finance::parseWithdrawals(body), finance::withdrawalCell, 7), rows);
    }

    void recharges_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<QStringList>>("rows");
        // The separators are the reverse of the withdrawals: bars between records, commas between
        // fields.
        QTest::newRow("4 fields skipped, field 3 hidden")
            << QStringLiteral(
                   "K0,10,x,2026-01-01|K1,10,隐藏,2026-01-01 08:00,充值成功|K2,50,y,2026-01-02,卡密错误")
            << QList<QStringList>{{"1", "K1", "10", "2026-01-01 08:00", "充值成功"},
                                  {"2", "K2", "50", "2026-01-02", "卡密错误"}};
    }
    void recharges() {
        QFETCH(QString, body);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(cells(finance::parseRecharges(body), finance::rechargeCell, 5), rows);
    }

    void csvCellsThatLookLikeFormulasStayText_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QByteArray>("written");
        // The apostrophe goes in first and quoting follows, so it ends up inside the quotes, with
        // inner quotes doubled.
        QTest::newRow("formula") << "=HYPERLINK(\"http://x\",\"点\")"
                                 << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"\xE7\x82\xB9\"\")\"");
        QTest::newRow("plus") << "+1+2" << QByteArray("'+1+2");
        // Negative amounts get the apostrophe too, as the rule looks only at the first character.
        QTest::newRow("minus") << "-5.00" << QByteArray("'-5.00");
        QTest::newRow("at") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << "\t=1" << QByteArray("'\t=1");
        // A carriage return also forces quotes, which a tab does not.
        QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
        QTest::newRow("inside is harmless") << "验证码=123" << QByteArray("\xE9\xAA\x8C\xE8\xAF\x81\xE7\xA0\x81=123");
        QTest::newRow("plain number") << "12.50" << QByteArray("12.50");
        QTest::newRow("empty") << "" << QByteArray("");
    }
    void csvCellsThatLookLikeFormulasStayText() {
        QFETCH(QString, cell);
        QFETCH(QByteArray, written);
        QCOMPARE(kernel::csvBytes({{cell}}), QByteArray("\xEF\xBB\xBF") + written + "\r\n");
    }

    void csvHasBomAndQuotes() {
        const QByteArray csv =
            kernel::csvBytes({{"序号", "短信内容"}, {"1", "验证码,123"}, {"2", "他说\"好\"\n再见"}});
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // Rows end in CR LF, but a line feed inside a cell is kept as it is within the quotes.
        QCOMPARE(QString::fromUtf8(csv.mid(3)),
                 QStringLiteral("序号,短信内容\r\n1,\"验证码,123\"\r\n2,\"他说\"\"好\"\"\n再见\"\r\n"));
    }
};

QTEST_APPLESS_MAIN(RecordFormatsTest)
#include "record_wire_test.moc"
