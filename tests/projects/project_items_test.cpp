/*
 * Checks how replies of the platform become table rows and combo box items. The row functions keep
 * names as they are and set the tick and the remark, while the item functions strip spaces, leave
 * out send projects and put a placeholder text where nothing remains. The id in brackets at the
 * start of an item is the way back to the project: projectIdOfItem() reads it, and
 * itemKeepingChoice() uses it to find the earlier choice in a new list. Each test passes its text
 * in directly, so no window or platform is needed.
 */
#include <QtTest>

#include "projects/project_items.h"

namespace {
// Writes a row as its cells joined by bars plus the tick, so an empty remark shows as a bar
// followed directly by the tick.
QStringList describe(const QList<projects::ProjectListRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.cells.join('|') + (r.checked ? " [x]" : " [ ]");
    return out;
}
}  // namespace

class ProjectItemsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueRowsKeepSpacesAndShowTheMarks() {
        // The last line holds the marks: 1001 is a favourite, 1005 is a favourite and joined, 1006
        // is neither. Rows stay in body order, unlike those of the favourites.
        const QString body = QStringLiteral(
            "1001#c-聊天甲 国际#c-1.50#c-1\r\n1005#c-视频甲#c-0.80#c-1\r\n"
            "1006#c-购物甲#c-2.00#c-1\r\n已收藏:1001,1005 已加入专属:1005");
        QCOMPARE(describe(projects::catalogueRows(projects::parseCatalogue(body))),
                 (QStringList{QStringLiteral("1001|聊天甲 国际|1.50| [x]"),
                              QStringLiteral("1005|视频甲|0.80|您已加入专属对接 [x]"),
                              QStringLiteral("1006|购物甲|2.00| [ ]")}));
    }

    void favouriteRows_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("last to first, all ticked, spaces kept")
            << QStringLiteral("1001#c-聊天 甲#c-1.50#c+1002#c-聊天乙#c-1.00#c+")
            << QStringList{QStringLiteral("1002|聊天乙|1.00| [x]"), QStringLiteral("1001|聊天 甲|1.50| [x]")};
        // The text 专属项目 in the fourth field replaces the price 0.80 by a star. It is a field of
        // the record, not part of the name.
        QTest::newRow("专属项目 shows a star and the joined text")
            << QStringLiteral("1005#c-视频甲#c-0.80#c-专属项目#c+")
            << QStringList{QStringLiteral("1005|视频甲|*|您已加入专属对接 [x]")};
        // The name holds 专属 but not the full marker, so the price stays. receiveFavouriteItems()
        // is looser and reacts to 专属 alone.
        QTest::newRow("专属 alone is not the list marker")
            << QStringLiteral("1007#c-专属号#c-0.80#c+")
            << QStringList{QStringLiteral("1007|专属号|0.80| [x]")};
        QTest::newRow("three-field records accepted, two skipped")
            << QStringLiteral("1001#c-A#c-1#c+1002#c-B#c+") << QStringList{QStringLiteral("1001|A|1| [x]")};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void favouriteRows() {
        QFETCH(QString, body);
        QFETCH(QStringList, rows);
        QCOMPARE(describe(projects::favouriteRows(body)), rows);
    }

    void receiveFavouriteItems_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("last to first with the price lead")
            << QStringLiteral("1001#c-A#c-1.00#c+1002#c-B#c-2.00#c+")
            << QStringList{QStringLiteral("[1002]B - {价格}：2.00"),
                           QStringLiteral("[1001]A - {价格}：1.00")};
        // Spaces go from the price as well as the name, including the full-width one (U+3000). The
        // table rows of the same records keep theirs.
        QTest::newRow("spaces removed, full-width too")
            << QStringLiteral("1001#c-聊天 甲\u3000国际#c- 1.50#c+")
            << QStringList{QStringLiteral("[1001]聊天甲国际 - {价格}：1.50")};
        // Both records get the form without the price lead, 1005 because of its fourth field and
        // 1006 because of its name.
        QTest::newRow("专属 anywhere in the record gives the short form")
            << QStringLiteral("1005#c-视频甲#c-0.80#c-专属项目#c+1006#c-专属号#c-0.90#c+")
            << QStringList{QStringLiteral("[1006]专属号 - 0.90"), QStringLiteral("[1005]视频甲 - 0.80")};
        // A send project is known by the 发送号码 in its name, as the record has no field for the
        // kind.
        QTest::newRow("send projects left out")
            << QStringLiteral("1001#c-A#c-1#c+1101#c-B(发送号码:1069)#c-2#c+")
            << QStringList{QStringLiteral("[1001]A - {价格}：1")};
        // The placeholder depends on what is left after filtering, not on whether the body was
        // empty.
        QTest::newRow("only send projects: placeholder")
            << QStringLiteral("1101#c-B(发送号码:1069)#c-2#c+")
            << QStringList{QStringLiteral("您未收藏[短信项目]，可通过关键字或项目ID进行搜索。")};
        QTest::newRow("empty body: placeholder")
            << QString() << QStringList{QStringLiteral("您未收藏[短信项目]，可通过关键字或项目ID进行搜索。")};
        QTest::newRow("short records skipped")
            << QStringLiteral("1001#c-A#c+")
            << QStringList{QStringLiteral("您未收藏[短信项目]，可通过关键字或项目ID进行搜索。")};
    }
    void receiveFavouriteItems() {
        QFETCH(QString, body);
        QFETCH(QStringList, items);
        QCOMPARE(projects::receiveFavouriteItems(body), items);
    }

    void itemKeepingChoice_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("index");
        const QStringList items{QStringLiteral("[10012]D - {价格}：2.00"), QStringLiteral("[1003]C - {价格}：1.00"),
                                QStringLiteral("[1001]A - 0.90")};
        // Only the id is compared, so the choice survives a changed price and the switch between
        // the long and the short form.
        QTest::newRow("same project, other price and form")
            << items << QStringLiteral("[1001]A - {价格}：0.50") << 2;
        // [10012] stands first in the list, so comparing just the beginning of the id 1001 would
        // give 0 instead of 2.
        QTest::newRow("an id that only starts the same is another") << items << QStringLiteral("[1001]A") << 2;
        QTest::newRow("longer id") << items << QStringLiteral("[10012]D - 0.10") << 0;
        QTest::newRow("chosen from the middle") << items << QStringLiteral("[1003]C") << 1;
        // A project that is gone falls back to the first item, the same result as for no choice at
        // all.
        QTest::newRow("gone: the first") << items << QStringLiteral("[1002]B - {价格}：1.00") << 0;
        QTest::newRow("nothing chosen") << items << QString() << 0;
        QTest::newRow("placeholder chosen")
            << items << QStringLiteral("您未收藏[短信项目]，可通过关键字或项目ID进行搜索。") << 0;
        // 0 is returned here too, although the list has no item 0, so a caller has to check for an
        // empty list before using the index.
        QTest::newRow("empty list") << QStringList{} << QStringLiteral("[1001]A") << 0;
    }
    void itemKeepingChoice() {
        QFETCH(QStringList, items);
        QFETCH(QString, chosen);
        QFETCH(int, index);
        QCOMPARE(projects::itemKeepingChoice(items, chosen), index);
    }

    void receiveSearchItems_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("items");
        // The status line has #c- put into it three times, so it would pass as a line of four
        // fields. It has to be recognised by its marker, not by the number of fields.
        QTest::newRow("body order, spaces removed, status line skipped")
            << QStringLiteral(
                   "1003#c-视频 甲#c-0.80#c-1\r\n1001#c-聊天甲#c-1.50#c-1\r\n已收藏:1001#c-x#c-y#c-z "
                   "已加入专属:")
            << QStringList{QStringLiteral("[1003]视频甲 - {价格}：0.80"),
                           QStringLiteral("[1001]聊天甲 - {价格}：1.50")};
        // Catalogue lines need four fields, while favourite records are accepted with three.
        // Neither line is left, which gives the placeholder.
        QTest::newRow("send project and three-field line left out")
            << QStringLiteral("1101#c-B(发送号码:1)#c-2#c-2\r\n1002#c-聊天乙#c-1\r\n已收藏: 已加入专属:")
            << QStringList{QStringLiteral("未搜索到相关项目")};
        // parseCatalogue() drops the last line whatever it holds; here it is kept unless it is the
        // status line.
        QTest::newRow("a last line without the marker still counts")
            << QStringLiteral("1002#c-聊天乙#c-1.00#c-1")
            << QStringList{QStringLiteral("[1002]聊天乙 - {价格}：1.00")};
        QTest::newRow("empty body") << QString() << QStringList{QStringLiteral("未搜索到相关项目")};
    }
    void receiveSearchItems() {
        QFETCH(QString, body);
        QFETCH(QStringList, items);
        QCOMPARE(projects::receiveSearchItems(body), items);
    }

    void projectIdOfItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("id");
        QTest::newRow("favourite") << QStringLiteral("[1002]B - {价格}：2.00") << "1002";
        QTest::newRow("exclusive") << QStringLiteral("[1005]视频甲 - 0.80") << "1005";
        QTest::newRow("first bracket pair") << QStringLiteral("[1009]名[称] - {价格}：1") << "1009";
        // This text holds a bracket pair as well, [短信项目], yet must give no id, or the placeholder
        // could be used as a project.
        QTest::newRow("favourites placeholder")
            << QStringLiteral("您未收藏[短信项目]，可通过关键字或项目ID进行搜索。") << QString();
        QTest::newRow("search placeholder") << QStringLiteral("未搜索到相关项目") << QString();
        // An unclosed bracket gives an empty id rather than the rest of the text.
        QTest::newRow("no closing bracket") << QStringLiteral("[1002B") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void projectIdOfItem() {
        QFETCH(QString, item);
        QFETCH(QString, id);
        QCOMPARE(projects::projectIdOfItem(item), id);
    }
};

// Strings and lists are enough for these tests, so they run without an application object.
QTEST_APPLESS_MAIN(ProjectItemsTest)
#include "project_items_test.moc"
