#include <QtTest>

#include "projects/project_wire.h"

using projects::CatalogueAnswer;
using projects::FavouriteRecord;
using projects::ProjectRecord;

namespace {
// Catalogue bodies are put together with this; as a QString it also turns the literals added to it
// into QString.
const QString CRLF = QStringLiteral("\r\n");

// "id|name|price|fav|excl" per parsed project, so a table row states the whole expected result.
QStringList describe(const CatalogueAnswer& a) {
    QStringList out;
    for (const ProjectRecord& p : a.projects)
        out << QStringList{p.id, p.name, p.price, p.favourite ? "F" : "-", p.exclusiveJoined ? "E" : "-"}
                   .join('|');
    return out;
}

// The record text is left out of this form, so tests that care about it have to look at it
// themselves.
QStringList describe(const QList<FavouriteRecord>& records) {
    QStringList out;
    for (const FavouriteRecord& r : records) out << QStringList{r.id, r.name, r.price}.join('|');
    return out;
}
}  // namespace

class ProjectWireTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The receive panels and the send panel ask the same two endpoints; only the favourites of send
    // projects carry "l=1". The keyword goes as typed, or not at all.
    void catalogueAndFavouritesRequests_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        kernel::PlatformAccess a;
        a.services[net::Service::Address83] = QStringLiteral("h:83");
        a.userName = QStringLiteral("u");
        a.password = QStringLiteral("p");
        const QString base = QStringLiteral("http://h:83/");
        QTest::newRow("receive favourites") << projects::favouritesUrl(a, projects::ProjectKind::Receive)
                                            << base + "xiangmu_ysc/username=u&password=p";
        QTest::newRow("send favourites") << projects::favouritesUrl(a, projects::ProjectKind::Send)
                                         << base + "xiangmu_ysc/username=u&password=p&l=1";
        QTest::newRow("whole catalogue")
            << projects::catalogueUrl(a, QString()) << base + "liebiao_xm/username=u&password=p&lx=1&ss=";
        QTest::newRow("search keeps the keyword") << projects::catalogueUrl(a, QStringLiteral("云 1"))
                                                  << base + "liebiao_xm/username=u&password=p&lx=1&ss=云 1";
        // "#" and "/" are data to the platform; only "&" would cut the keyword: no request.
        QTest::newRow("search keeps / and #") << projects::catalogueUrl(a, QStringLiteral("资讯/阅读 #1"))
                                              << base + "liebiao_xm/username=u&password=p&lx=1&ss=资讯/阅读 #1";
        QTest::newRow("search refuses &") << projects::catalogueUrl(a, QStringLiteral("云 &1")) << QString();
    }
    void catalogueAndFavouritesRequests() {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(url, expected);
    }

    void catalogueLines_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("projects");
        QTest::addColumn<int>("lineCount");

        // 1001 and 1003 are favourites and 1003 is also joined, which gives the marks F|- and F|E.
        // 1004 is in neither list.
        const QString status = QStringLiteral("已收藏:1001,1003 已加入专属:1003");
        // The expected 4 is the number of lines, not of projects: the status line counts, and so
        // do lines that are skipped.
        QTest::newRow("two projects, favourite and exclusive from the status line")
            << "1001#c-聊天甲#c-1.50#c-1" + CRLF + "1003#c-视频甲 极速#c-0.80#c-1" + CRLF +
                   "1004#c-购物甲#c-2.00#c-1" + CRLF + status
            << QStringList{"1001|聊天甲|1.50|F|-", "1003|视频甲 极速|0.80|F|E", "1004|购物甲|2.00|-|-"} << 4;
        QTest::newRow("three-field line skipped")
            << "1001#c-聊天甲#c-1.50" + CRLF + "1002#c-聊天乙#c-1.00#c-1" + CRLF + status
            << QStringList{"1002|聊天乙|1.00|-|-"} << 3;
        // The marks come from a plain text search in the id list, so both 100 and 003 are found
        // inside 1003. Comparing whole ids would change this result.
        QTest::newRow("substring id counts as favourite")
            << "100#c-短号#c-1#c-1" + CRLF + "003#c-尾号#c-1#c-1" + CRLF +
                   QStringLiteral("已收藏:1003 已加入专属:")
            << QStringList{"100|短号|1|F|-", "003|尾号|1|F|-"} << 3;
        // Splitting an empty string in Qt still gives one empty part, so the 0 is a case of its
        // own.
        QTest::newRow("empty body") << QString() << QStringList{} << 0;
        QTest::newRow("only the status line") << status << QStringList{} << 1;
        // The last line is taken as the status line by its position. The second project is
        // therefore lost when a body comes without one, and the first gets no marks.
        QTest::newRow("last line is never a project even when it looks like one")
            << "1001#c-聊天甲#c-1.50#c-1" + CRLF + "1002#c-聊天乙#c-1.00#c-1"
            << QStringList{"1001|聊天甲|1.50|-|-"} << 2;
        // The separator is exactly #c-, in lower case and with the half-width #. The capital C,
        // the full-width ＃ and the underscore all stay in the name.
        QTest::newRow("look-alike separators stay inside the name")
            << "1001#c-A#C-B＃c-C#c_D#c-1.00#c-1" + CRLF + status
            << QStringList{"1001|A#C-B＃c-C#c_D|1.00|F|-"} << 2;
        QTest::newRow("id that is not a number is listed as text")
            << "abc#c-名称#c-1.00#c-1" + CRLF + status << QStringList{"abc|名称|1.00|-|-"} << 2;
        // An empty text is found inside any other, so without a guard the search in the id list
        // would make this project a favourite.
        QTest::newRow("empty id is never a favourite")
            << "#c-无号#c-1.00#c-1" + CRLF + status << QStringList{"|无号|1.00|-|-"} << 2;
        QTest::newRow("error answer yields nothing")
            << QStringLiteral("0|账号或密码错误") << QStringList{} << 1;
        QTest::newRow("markers missing: nothing is favourite")
            << "1001#c-聊天甲#c-1.50#c-1" + CRLF + QStringLiteral("状态")
            << QStringList{"1001|聊天甲|1.50|-|-"} << 2;
    }
    void catalogueLines() {
        QFETCH(QString, body);
        QFETCH(QStringList, projects);
        QFETCH(int, lineCount);
        const CatalogueAnswer a = projects::parseCatalogue(body);
        QCOMPARE(describe(a), projects);
        QCOMPARE(a.lineCount, lineCount);
    }

    void statusLineTexts_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("favourites");
        QTest::addColumn<QString>("exclusive");
        // The favourites text runs up to the second marker and keeps the space before it.
        QTest::newRow("both markers")
            << QStringLiteral("x\r\n已收藏:1001,1002 已加入专属:1005") << "1001,1002 "
            << "1005";
        // The second marker is the end of the favourites text. Without it there is no end to cut
        // at, so the result is empty even though ids are present.
        QTest::newRow("no exclusive marker: no favourites text either")
            << QStringLiteral("已收藏:1001") << QString() << QString();
        // The two texts use different markers when one is repeated: favourites end at the first
        // 已加入专属, giving "1 ", and the exclusive text begins after the last, giving 3. The 2 is in
        // neither.
        QTest::newRow("exclusive text after the last marker")
            << QStringLiteral("已收藏:1 已加入专属:2 已加入专属:3") << "1 "
            << "3";
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void statusLineTexts() {
        QFETCH(QString, body);
        QFETCH(QString, favourites);
        QFETCH(QString, exclusive);
        QCOMPARE(projects::favouritesText(body), favourites);
        QCOMPARE(projects::exclusiveText(body), exclusive);
    }

    void favouriteRecords_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("records");
        // The platform's order is reversed, so the last record of the body comes first.
        QTest::newRow("last to first") << QStringLiteral("1001#c-A#c-1.00#c+1002#c-B#c-2.00#c+")
                                       << QStringList{"1002|B|2.00", "1001|A|1.00"};
        QTest::newRow("three fields accepted, two skipped")
            << QStringLiteral("1001#c-A#c-1.00#c+1002#c-B#c+") << QStringList{"1001|A|1.00"};
        QTest::newRow("exclusive fourth field kept in the record text")
            << QStringLiteral("1005#c-C#c-3.00#c-专属项目#c+") << QStringList{"1005|C|3.00"};
        // The closing #c+ may be missing on the last record, which is then read like the others.
        QTest::newRow("no trailing record end") << QStringLiteral("1001#c-A#c-1.00#c+1002#c-B#c-2.00")
                                                << QStringList{"1002|B|2.00", "1001|A|1.00"};
        QTest::newRow("empty body") << QString() << QStringList{};
        // The answer has no #c- and so just one field, too few for a record.
        QTest::newRow("error answer") << QStringLiteral("0|账号或密码错误") << QStringList{};
        QTest::newRow("look-alike record end inside a name")
            << QStringLiteral("1001#c-A#C+B#c-1.00#c+") << QStringList{"1001|A#C+B|1.00"};
    }
    void favouriteRecords() {
        QFETCH(QString, body);
        QFETCH(QStringList, records);
        QCOMPARE(describe(projects::parseFavourites(body)), records);
    }

    // The fourth field has no member of its own. Callers that need to know about 专属项目 have to
    // search the full record text, so it must not be cut down to the three fields.
    void favouriteRecordTextHoldsTheMarker() {
        const auto records = projects::parseFavourites(QStringLiteral("1005#c-C#c-3.00#c-专属项目#c+"));
        QCOMPARE(records.size(), 1);
        QVERIFY(records[0].text.contains(QStringLiteral("专属项目")));
    }

    void favouriteFilterIsTheCallersChoice() {
        // The number list inside the name holds a # as well. It does not split the field because
        // the separator needs all of #c-.
        const QString body = QStringLiteral("1001#c-A#c-1#c+1101#c-B(发送号码:1069#1070)#c-2#c+");
        // The filter is given the name and returns true for records to keep. Without one, nothing
        // is filtered.
        auto receive = [](const QString& name) { return !name.contains(QStringLiteral("发送")); };
        auto send = [](const QString& name) { return name.contains(QStringLiteral("发送号码")); };
        QCOMPARE(describe(projects::parseFavourites(body, receive)), QStringList{"1001|A|1"});
        QCOMPARE(describe(projects::parseFavourites(body, send)),
                 QStringList{"1101|B(发送号码:1069#1070)|2"});
    }

    void favouriteIdJoinsTheThreeFields() {
        // The space in the name stays, and nothing is encoded at this point.
        QCOMPARE(projects::favouriteIdParam("1003", QStringLiteral("视频甲 极速"), "0.80"),
                 QStringLiteral("1003#c-视频甲 极速#c-0.80"));
        // What the list shows comes back from the platform as a format-B record with the same fields.
        const auto back = projects::parseFavourites(projects::favouriteIdParam("1003", "N", "0.80") + "#c+");
        QCOMPARE(describe(back), QStringList{"1003|N|0.80"});
    }

    void favouritableIds_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("favouritable");
        // An id can be a favourite from 1000 upwards, and the whole text has to be a number: 999,
        // 1003a and an empty id are refused.
        QTest::newRow("1000") << "1000" << true;
        QTest::newRow("999") << "999" << false;
        QTest::newRow("large") << "123456" << true;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("digits then letters") << "1003a" << false;
        QTest::newRow("negative") << "-1003" << false;
        QTest::newRow("empty") << "" << false;
        // 23 digits do not fit into 64 bits. The conversion has to fail then, not wrap round to
        // some value that would pass the limit.
        QTest::newRow("too long to hold") << "99999999999999999999999" << false;
    }
    void favouritableIds() {
        QFETCH(QString, id);
        QFETCH(bool, favouritable);
        QCOMPARE(projects::isFavouritableId(id), favouritable);
    }
};

// Parsing needs no event loop or application object, so the plain main is enough.
QTEST_APPLESS_MAIN(ProjectWireTest)
#include "project_wire_test.moc"
