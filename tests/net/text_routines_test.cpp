#include <QTest>

#include "net/text_routines.h"

using namespace net;

class TextRoutinesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The start column counts from 1: rows with start 1 still find a front marker at the very
    // first character.
    void textBetweenCutsBetweenMarkers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("expected");

        // "#引号" inside a marker stands for a double quote, so the front marker becomes phone":"
        // and the back marker a single quote sign, which leaves 138.
        QTest::newRow("quote token in both markers") << R"({"phone":"138","x":1})"
                                                     << "phone#引号:#引号"
                                                     << "#引号" << 1 << false << "138";
        // Without a back marker the result is empty, not the rest of the text. Qt treats a null
        // and an empty QString as equal, so these rows do not tell the two apart.
        QTest::newRow("missing back marker") << "phone:138"
                                             << "phone:"
                                             << ";" << 1 << false << "";
        QTest::newRow("missing front marker") << "phone:138;"
                                              << "mobile:"
                                              << ";" << 1 << false << "";
        // The back marker is looked for only after the front one, so the leading ';' does not
        // count.
        QTest::newRow("back marker only before front") << ";phone:138"
                                                       << "phone:"
                                                       << ";" << 1 << false << "";
        // Both pairs of brackets would match; the first front marker and the nearest back marker
        // after it win.
        QTest::newRow("first front, next back") << "a[1]b[2]"
                                                << "["
                                                << "]" << 1 << false << "1";
        QTest::newRow("case-insensitive by default") << "CODE=42;"
                                                     << "code="
                                                     << ";" << 1 << false << "42";
        QTest::newRow("case-sensitive flag") << "CODE=42;"
                                             << "code="
                                             << ";" << 1 << true << "";
        // With case respected, "code=7" is passed over and the later "CODE=" gives 42.
        QTest::newRow("case-sensitive match") << "code=7;CODE=42;"
                                              << "CODE="
                                              << ";" << 1 << true << "42";
        // Position 4 is the first ';', so the search misses the "x=" at position 1 and finds the
        // one at position 5.
        QTest::newRow("start skips an early front") << "x=1;x=2;"
                                                    << "x="
                                                    << ";" << 4 << false << "2";
        // Adjacent markers give the same empty result as a missing marker, so a caller cannot tell
        // these cases apart by the result.
        QTest::newRow("empty between") << "ab"
                                       << "a"
                                       << "b" << 1 << false << "";
        QTest::newRow("Chinese markers") << "您的验证码是123456，请"
                                         << "验证码是"
                                         << "，" << 1 << false << "123456";
        QTest::newRow("empty text") << ""
                                    << "a"
                                    << "b" << 1 << false << "";
    }
    void textBetweenCutsBetweenMarkers() {
        QFETCH(QString, text);
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(int, start);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, expected);
        QCOMPARE(textBetween(text, front, back, start, caseSensitive), expected);
    }

    void textBetweenDefaultsSearchFromStartIgnoringCase() {
        // Both calls leave out the last two arguments. The first text has a colon right after Name
        // where the marker wants a quote, so nothing is found.
        QCOMPARE(textBetween("Name:\"Ann\"", "name#引号", "#引号"), QString());  // front needs name"
        // The lower-case marker name":" must match NAME":" at the first character, which shows
        // both defaults at once.
        QCOMPARE(textBetween("NAME\":\"Ann\"", "name#引号:#引号", "#引号"), "Ann");
    }

    // The flag here has the opposite sense to the one of textBetween(): true means that case is
    // ignored.
    void textAfterLastTakesTheLastOccurrence_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two version markers") << "bh:1.7 bh:1.8"
                                             << "bh:" << false << "1.8";
        QTest::newRow("one marker") << "bh:1.8"
                                    << "bh:" << false << "1.8";
        // An absent marker gives an empty text, not the whole input.
        QTest::newRow("absent") << "version 1.8"
                                << "bh:" << false << "";
        QTest::newRow("marker at the end") << "abc bh:"
                                           << "bh:" << false << "";
        // "BH:" is no match, so the only marker is the first one and everything after it is
        // returned, the second version included.
        QTest::newRow("case-sensitive by default") << "bh:1.7 BH:1.9"
                                                   << "bh:" << false << "1.7 BH:1.9";
        QTest::newRow("case-insensitive flag") << "bh:1.7 BH:1.9"
                                               << "bh:" << true << "1.9";
    }
    void textAfterLastTakesTheLastOccurrence() {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        QFETCH(bool, caseInsensitive);
        QFETCH(QString, expected);
        QCOMPARE(textAfterLast(text, marker, caseInsensitive), expected);
    }

    // The cut is at the first occurrence, the counterpart to textAfterLast().
    void textBeforeTakesTheLeftOfTheFirstOccurrence_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first occurrence") << "a|b|c"
                                          << "|"
                                          << "a";
        // Also empty when the marker is absent; splitFields() returns the whole text as one field
        // in that case.
        QTest::newRow("absent") << "abc"
                                << "|"
                                << "";
        QTest::newRow("at the start") << "|abc"
                                      << "|"
                                      << "";
        // The marker has to match as a whole, so the cut is at "#c-" and the later "#c+" plays no
        // part.
        QTest::newRow("multi-character marker") << "13800138000#c-1001#c+"
                                                << "#c-"
                                                << "13800138000";
    }
    void textBeforeTakesTheLeftOfTheFirstOccurrence() {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        QFETCH(QString, expected);
        QCOMPARE(textBefore(text, marker), expected);
    }

    // Escapes are turned into bytes and read as UTF-8: E4 BD A0 together make one character.
    void percentDecodeReadsEscapedUtf8_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper-case hex") << "%E4%BD%A0a"
                                        << "你a";
        QTest::newRow("lower-case hex") << "%e4%bd%a0a"
                                        << "你a";
        QTest::newRow("mixed case hex") << "%E4%bD%a0a"
                                        << "你a";
        // A plus is not turned into a space as form decoding would do; only %20 gives one.
        QTest::newRow("plus stays") << "a+b%20c"
                                    << "a+b c";
        QTest::newRow("plain text") << "hello"
                                    << "hello";
        QTest::newRow("empty") << ""
                               << "";
        // A percent sign without two hex digits after it is ordinary text and stays, here and in
        // the next two rows.
        QTest::newRow("not hex kept") << "100%zz"
                                      << "100%zz";
        QTest::newRow("cut at the end") << "ab%E"
                                        << "ab%E";
        QTest::newRow("lone percent at the end") << "50%"
                                                 << "50%";
        // The first '%' is followed by "%4", which is no hex pair, so it is kept alone. Reading
        // goes on at the next character, and %41 gives 'A'.
        QTest::newRow("escape after a bad one") << "%%41"
                                                << "%A";
        // E4 BD lacks its third byte. Each of the two leftover bytes gives one replacement
        // character, and the 'x' after them survives.
        QTest::newRow("broken UTF-8 gives replacement") << "%E4%BDx" << QString(2, QChar(0xFFFD)) + "x";
        // Characters that are already plain Chinese pass through next to escapes; %21 is the
        // exclamation mark.
        QTest::newRow("unescaped chinese kept") << QString::fromUtf8("公告%21") << QString::fromUtf8("公告!");
        // Six escaped bytes make two characters, and %0D%0A becomes a real line break.
        QTest::newRow("notice with line break") << "%E5%85%AC%E5%91%8A%0D%0Aok"
                                                << "公告\r\nok";
    }
    void percentDecodeReadsEscapedUtf8() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(percentDecode(text), expected);
    }

    // Letters are escaped too, so 'a' becomes %61, unlike in usual URL encoding, which leaves
    // letters and digits alone.
    void percentEncodeEscapesEveryUtf8Byte_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Chinese") << "你a"
                                 << "%E4%BD%A0%61";
        // The byte 0A needs both digits; as "%A" it would not be decoded again.
        QTest::newRow("low byte gets a leading zero") << "\n"
                                                      << "%0A";
        QTest::newRow("space and symbols") << " &=#"
                                           << "%20%26%3D%23";
        QTest::newRow("empty") << ""
                               << "";
    }
    void percentEncodeEscapesEveryUtf8Byte() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(percentEncode(text), expected);
        // Ties the two functions together: decoding must restore exactly what was encoded.
        QCOMPARE(percentDecode(percentEncode(text)), text);
    }

    // Only U+0020 and the full-width U+3000 go, wherever they stand in the text; a tab is kept.
    void removeSpacesDropsAsciiAndFullWidthSpaces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << " 138 0013 8000 "
                               << "13800138000";
        QTest::newRow("full-width") << QString::fromUtf8("\u3000张\u3000三\u3000") << "张三";
        QTest::newRow("mixed") << QString::fromUtf8("a \u3000b") << "ab";
        QTest::newRow("tabs stay") << "a\tb"
                                   << "a\tb";
        QTest::newRow("only spaces") << QString::fromUtf8(" \u3000 ") << "";
    }
    void removeSpacesDropsAsciiAndFullWidthSpaces() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(removeSpaces(text), expected);
    }

    void shownTextIsCappedForWindows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString atCap(kShownTextChars, QChar('a'));
        QTest::newRow("short") << QStringLiteral("您的验证码为123456") << QStringLiteral("您的验证码为123456");
        QTest::newRow("at the cap") << atCap << atCap;
        QTest::newRow("one over") << atCap + QStringLiteral("b") << atCap + QChar(0x2026);
        QTest::newRow("4 MiB") << QString(4 * 1024 * 1024, QChar('x')) << QString(kShownTextChars, QChar('x')) + QChar(0x2026);
        // A character outside the BMP across the cut is left out whole, never halved.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        const QString before(kShownTextChars - 1, QChar('a'));
        QTest::newRow("no half character") << before + emoji + QStringLiteral("tail") << before + QChar(0x2026);
    }
    void shownTextIsCappedForWindows() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(shownText(text), shown);
    }

    // One last field is dropped if it is empty, so a closing separator adds no field.
    void splitFieldsDropsEmptyTextAndTrailingField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("trailing separator") << "1|a|"
                                            << "|" << QStringList{"1", "a"};
        QTest::newRow("no trailing separator") << "1|a"
                                               << "|" << QStringList{"1", "a"};
        QTest::newRow("empty text") << ""
                                    << "|" << QStringList{};
        // Inner empty fields must stay, because callers read fields by position: 'b' has to remain
        // at index 2.
        QTest::newRow("inner empty field kept") << "1||b"
                                                << "|" << QStringList{"1", "", "b"};
        // A lone separator splits into two empty fields and only the last is dropped, so one
        // remains, whereas an empty text gives no field at all.
        QTest::newRow("only a separator") << "|"
                                          << "|" << QStringList{""};
        QTest::newRow("no separator") << "abc"
                                      << "|" << QStringList{"abc"};
        // Splits into "a", "b" and an empty field after the closing "#c+", which is dropped.
        QTest::newRow("multi-character separator") << "a#c+b#c+"
                                                   << "#c+" << QStringList{"a", "b"};
    }
    void splitFieldsDropsEmptyTextAndTrailingField() {
        QFETCH(QString, text);
        QFETCH(QString, sep);
        QFETCH(QStringList, expected);
        QCOMPARE(splitFields(text, sep), expected);
    }
};

QTEST_GUILESS_MAIN(TextRoutinesTest)
#include "text_routines_test.moc"
