#include <QtTest>

#include "docking/docking_wire.h"
#include "net/text_routines.h"

using docking::DockingRecord;

// The docking list answers, the cells of both lists and the code rule.
class DockingRecordTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsRecords_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("codes");
        // Fields are separated by #c- and records by #c+. Both records hold exactly nine fields,
        // the smallest number accepted, and the #c+ after the last one must not produce a further,
        // empty record.
        QTest::newRow("two records") << QStringLiteral(
                                            "正常#c-ZS0000000000001#c-演示项目#c-0.80#c-x#c-12#c-a#c-b#c-c#c+"
                                            "暂停#c-ZS0000000000002#c-聊天甲#c-1.50#c-x#c-3#c-a#c-b#c-c#c+")
                                     << QStringList{"ZS0000000000001", "ZS0000000000002"};
        // The first record stops after b with eight fields and is dropped, yet the complete one
        // behind it is still returned. That one has no closing #c+, so the end mark is optional on
        // the last record.
        QTest::newRow("8 fields skipped")
            << QStringLiteral(
                   "正常#c-ZS0000000000001#c-演示项目#c-0.80#c-x#c-12#c-a#c-b#c+"
                   "正常#c-ZS0000000000003#c-演示项目#c-0.80#c-x#c-12#c-a#c-b#c-c")
            << QStringList{"ZS0000000000003"};
        // Eleven fields: the surplus d and e do not disqualify the record.
        QTest::newRow("more than 9 fields")
            << QStringLiteral("正常#c-C1#c-n#c-1#c-x#c-2#c-a#c-b#c-c#c-d#c-e") << QStringList{"C1"};
        QTest::newRow("empty body") << QString() << QStringList{};
        // Without a separator the text is a single field, far below nine, so a refusal yields an
        // empty list and not a bogus record.
        QTest::newRow("error text") << QStringLiteral("0|账号或密码错误") << QStringList{};
    }
    void readsRecords() {
        QFETCH(QString, body);
        QFETCH(QStringList, codes);
        QStringList got;
        for (const DockingRecord& r : docking::parseDockings(body)) got << r.code;
        QCOMPARE(got, codes);
    }

    void cellsOfTheColumns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("type");
        QTest::newRow("receive") << QStringLiteral("演示项目") << QStringLiteral("演示项目")
                                 << QStringLiteral("收短信");
        // The ASCII bracket followed by 发送 switches the type to 发短信, and the shown name is cut
        // before it. The lone # between the two numbers must not be taken for a field separator.
        QTest::newRow("send") << QStringLiteral("短信群(发送号码:10690001#10690002)")
                              << QStringLiteral("短信群") << QStringLiteral("发短信");
        QTest::newRow("full-width bracket is no send marker")
            << QStringLiteral("项目（发送") << QStringLiteral("项目（发送") << QStringLiteral("收短信");
    }
    void cellsOfTheColumns() {
        QFETCH(QString, name);
        QFETCH(QString, shownName);
        QFETCH(QString, type);
        const QList<DockingRecord> records =
            docking::parseDockings(QStringLiteral("暂停#c-ZS0000000000001#c-") + name +
                                   QStringLiteral("#c-0.80#c-x#c-12#c-a#c-b#c-c"));
        // QCOMPARE returns from the function on a mismatch, so records[0] is never read from an
        // empty list.
        QCOMPARE(records.size(), 1);
        // Columns do not follow field order: the state is the first field but the fifth column,
        // and the type is derived from the name. The loop indexes this list up to kCount, so a new
        // column needs an entry here.
        const QStringList expected{"ZS0000000000001", shownName, "0.80", type, QStringLiteral("暂停"), "12"};
        for (int c = 0; c < docking::dockingColumn::kCount; ++c)
            QCOMPARE(docking::dockingCell(records[0], c), expected[c]);
    }

    void codeMustBeLongerThan12Bytes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("usable");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("12 ASCII") << QStringLiteral("ABCDEFGHIJKL") << false;
        QTest::newRow("13 ASCII") << QStringLiteral("ABCDEFGHIJKLM") << true;
        // Length counts two bytes per Chinese character: six make 12 and are refused, and one
        // ASCII digit more makes 13. Counting characters would refuse both rows; counting UTF-8
        // bytes, 18 and 19, would accept both.
        QTest::newRow("6 Chinese = 12 bytes") << QStringLiteral("一二三四五六") << false;
        QTest::newRow("6 Chinese + 1") << QStringLiteral("一二三四五六7") << true;
    }
    void codeMustBeLongerThan12Bytes() {
        QFETCH(QString, code);
        QFETCH(bool, usable);
        QCOMPARE(docking::isUsableCode(code), usable);
    }

    // Whatever supplied the code (the join box, a list of the platform), one that would cut its pair or
    // break the request line is never built into one; "=", "#", "?", "/" and "%" are data.
    void codesHoldingARequestSeparatorBuildNoRequest_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "ZS20260101A001" << false;
        QTest::newRow("Chinese") << "专属一二三四五六" << false;
        QTest::newRow("dash and underscore") << "ZS-2026_0101" << false;
        QTest::newRow("spaces, escaped on the wire") << "ZS 2026 0101 A005" << false;
        for (const char* data : {"ZS20260101A001=", "ZS20260101A001#", "ZS20260101?A001", "ZS2026/0101A001",
                                 "ZS20260101%26A001"})
            QTest::newRow(data) << QString::fromUtf8(data) << false;
        for (const char* bent : {"ZS20260101A001&d=X", "ZS20260101A001\t", "ZS20260101A001\r\nX: y"})
            QTest::newRow(bent) << QString::fromUtf8(bent) << true;
    }
    void codesHoldingARequestSeparatorBuildNoRequest() {
        QFETCH(QString, code);
        QFETCH(bool, refused);
        QCOMPARE(net::holdsRequestSeparator(code), refused);
        kernel::PlatformAccess access;
        access.services[net::Service::Address85] = QStringLiteral("h:85");
        for (const auto request : {docking::DockingRequest::Join, docking::DockingRequest::Delete,
                                   docking::DockingRequest::PauseOrResume})
            QCOMPARE(docking::dockingUrl(access, request, code).isEmpty(), refused);
    }

    void searchMatchesCodeOrName_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("in code") << "ZS01"
                                 << "演示"
                                 << "S0" << true;
        QTest::newRow("in name") << "ZS01"
                                 << "演示项目"
                                 << "项目" << true;
        QTest::newRow("case-sensitive") << "ZS01"
                                        << "演示"
                                        << "zs" << false;
        QTest::newRow("empty text, record with a code") << "ZS01"
                                                        << ""
                                                        << "" << true;
        // An empty search text still needs something to match: a rule that let it accept every
        // record would fail this row.
        QTest::newRow("empty text, empty record") << ""
                                                  << ""
                                                  << "" << false;
    }
    void searchMatchesCodeOrName() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        // The extra parentheses keep the commas of the braced initializer from splitting the
        // macro's arguments.
        QCOMPARE((DockingRecord{QStringLiteral("正常"), code, name, {}, {}}.matches(text)), matches);
    }

    void requestsGoToTheDockingService() {
        kernel::PlatformAccess access;
        access.services[net::Service::Address85] = QStringLiteral("h:85");
        access.userName = QStringLiteral("demo01");
        access.password = QStringLiteral("p");
        QCOMPARE(docking::dockingUrl(access, docking::DockingRequest::PublicList),
                 QStringLiteral("http://h:85/yh_zs_gk_lb/username=demo01&password=p"));
        QCOMPARE(docking::dockingUrl(access, docking::DockingRequest::PauseOrResume, QStringLiteral("ZS01")),
                 QStringLiteral("http://h:85/yh_zs_fhzt/username=demo01&password=p&d=ZS01"));
        // A code that would add a pair is refused by the builder, whoever supplied it.
        for (const auto request : {docking::DockingRequest::Join, docking::DockingRequest::Delete,
                                   docking::DockingRequest::PauseOrResume})
            QCOMPARE(docking::dockingUrl(access, request, QStringLiteral("A#B&C")), QString());
    }
};

// Nothing here needs an event loop, so no application object is created. The .moc include has to
// stay because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(DockingRecordTest)
#include "docking_record_test.moc"
