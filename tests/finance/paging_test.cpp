/*
 * Checks the paging functions as plain calls on strings and numbers, with no window and no
 * network. A page label such as "3/5" goes into planPage, which gives the page to ask for, a label
 * to show at once, or a refusal. That plan and the answer text then go into pageOutcome, which
 * gives the rows and any new labels. pagedUrl is checked apart from these, from a list, a mode, a
 * page and a search text. The tests are table driven: Qt Test runs a slot ending in _data first,
 * then calls its partner once for each row.
 */
#include <QtTest>

#include "finance/paging.h"

using finance::PageAction;

// Makes the enum known to Qt's meta-type system, through which addColumn and QFETCH store and
// fetch test values.
Q_DECLARE_METATYPE(finance::PageAction)

// The paging arithmetic of the two paged record lists.
class PagingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A page holds 30 records and a started page counts as a whole one, so 30 gives 1, 31 gives 2
    // and 61 gives 3. The rows sit on both sides of those borders to catch a rounding slip. Zero
    // and negative counts give 0 pages, not 1.
    void pagesOfACount_data() {
        QTest::addColumn<qint64>("records");
        QTest::addColumn<qint64>("pages");
        QTest::newRow("0") << qint64(0) << qint64(0);
        QTest::newRow("negative") << qint64(-5) << qint64(0);
        QTest::newRow("1") << qint64(1) << qint64(1);
        QTest::newRow("30") << qint64(30) << qint64(1);
        QTest::newRow("31") << qint64(31) << qint64(2);
        QTest::newRow("60") << qint64(60) << qint64(2);
        QTest::newRow("61") << qint64(61) << qint64(3);
    }
    void pagesOfACount() {
        QFETCH(qint64, records);
        QFETCH(qint64, pages);
        QCOMPARE(finance::pageCountFor(records), pages);
    }

    // Reading stops at the first character that cannot belong to an integer, so "1.9" gives 1
    // without rounding. Text with no leading number gives 0 rather than an error, and too large a
    // value becomes 2147483647.
    void integerValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "31" << qint64(31);
        QTest::newRow("leading spaces and sign") << " -7" << qint64(-7);
        QTest::newRow("digits then text") << "12abc" << qint64(12);
        QTest::newRow("decimal") << "1.9" << qint64(1);
        QTest::newRow("not a number") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("huge is capped") << "99999999999999999999" << qint64(2147483647);
    }
    void integerValues() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(finance::integerValue(text), value);
    }

    // An empty labelNow stands for a plan that sets no label. Next and Previous set one when they
    // move; Load, First and Last leave the label to the answer.
    void plansFromThePageLabel_data() {
        QTest::addColumn<PageAction>("action");
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("page");  // -1: no page parameter
        QTest::addColumn<QString>("labelNow");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("load") << PageAction::Load << "3/5" << qint64(-1) << ""
                              << "";
        QTest::newRow("first") << PageAction::First << "3/5" << qint64(-1) << ""
                               << "";
        QTest::newRow("next") << PageAction::Next << "1/2" << qint64(2) << "2/2"
                              << "";
        QTest::newRow("next at 1/1") << PageAction::Next << "1/1" << qint64(-1) << ""
                                     << QStringLiteral("当前已是最后一页");
        QTest::newRow("previous") << PageAction::Previous << "3/5" << qint64(2) << "2/5"
                                  << "";
        QTest::newRow("previous at 1/3")
            << PageAction::Previous << "1/3" << qint64(-1) << "" << QStringLiteral("当前已是最前一页");
        // Last takes its page from the right-hand number, so "2/7" asks for 7. On "0/0" it still
        // asks, for page 0, where Next would refuse.
        QTest::newRow("last") << PageAction::Last << "2/7" << qint64(7) << ""
                              << "";
        QTest::newRow("last on 0/0") << PageAction::Last << "0/0" << qint64(0) << ""
                                     << "";
        // A label without numbers acts as 0 of 0: Next has nowhere to go and refuses, while Last
        // asks for page 0.
        QTest::newRow("nonsense, next")
            << PageAction::Next << "abc" << qint64(-1) << "" << QStringLiteral("当前已是最后一页");
        QTest::newRow("nonsense, last") << PageAction::Last << "x/y" << qint64(0) << ""
                                        << "";
        // The current page is read before the first slash and the page count after the last one.
        // "4/9/6" is therefore page 4 of 6, and Previous gives "3/6"; the 9 plays no part.
        QTest::newRow("first slash and last slash") << PageAction::Previous << "4/9/6" << qint64(3) << "3/6"
                                                    << "";
    }
    void plansFromThePageLabel() {
        QFETCH(PageAction, action);
        QFETCH(QString, label);
        QFETCH(qint64, page);
        QFETCH(QString, labelNow);
        QFETCH(QString, refusal);
        const finance::PagePlan plan = finance::planPage(action, label);
        QCOMPARE(plan.page.value_or(-1), page);
        QCOMPARE(plan.label.value_or(QString()), labelNow);
        QCOMPARE(plan.refusal, refusal);
    }

    void outcomes_data() {
        QTest::addColumn<PageAction>("action");
        QTest::addColumn<QString>("planLabel");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("labels");  // count, total, page; empty: unchanged
        // One complete record of six fields. It ends with the record separator, so rows can repeat
        // it or put it before other text as it is.
        const QString rec = QStringLiteral("1001#c-演示#c-13800000000#c-0.50#c-短信#c-2026-01-01 10:00#c+");
        // 31 records fill one page of 30 and start a second, hence "1/2", although only the 30
        // rows of the first page arrive.
        QTest::newRow("load, 31 counted")
            << PageAction::Load << "0/0"
            << "31|15.50|" + rec.repeated(30) << 30 << QStringList{"31", "15.50", "1/2"};
        // The labels follow the count in the answer, not the rows received: one record arrives,
        // yet 30 is shown.
        QTest::newRow("load, 30 counted") << PageAction::Load << "0/0"
                                          << "30|15.00|" + rec << 1 << QStringList{"30", "15.00", "1/1"};
        // A count that is 0, negative or unreadable voids the whole answer. The record that
        // follows is dropped and the total becomes "0", not the 9.99 that was sent.
        QTest::newRow("count 0 with text") << PageAction::Search << "0/0"
                                           << "0|9.99|" + rec << 0 << QStringList{"0", "0", "0/0"};
        QTest::newRow("count negative") << PageAction::First << "2/3"
                                        << "-3|1|" + rec << 0 << QStringList{"0", "0", "0/0"};
        QTest::newRow("count not a number") << PageAction::Load << "2/3"
                                            << "abc|1|" + rec << 0 << QStringList{"0", "0", "0/0"};
        // An answer needs count, total and records. With only two parts even a good count of 5 is
        // ignored.
        QTest::newRow("two parts") << PageAction::Load << "2/3"
                                   << "5|1" << 0 << QStringList{"0", "0", "0/0"};
        QTest::newRow("no answer") << PageAction::Last << "2/3"
                                   << "" << 0 << QStringList{"0", "0", "0/0"};
        // The bar ends the third part after "1002#c-a". That leaves the first record whole and a
        // stump of two fields, which is skipped, so one row remains while the count stays 3.
        QTest::newRow("a bar inside a record cuts the rest")
            << PageAction::Load << "0/0"
            << "3|1.50|" + rec + QStringLiteral("1002#c-a|b#c-13800000001#c-0.50#c-短信#c-t#c+") + rec << 1
            << QStringList{"3", "1.50", "1/1"};
        QTest::newRow("5 fields skipped")
            << PageAction::Load << "0/0" << QStringLiteral("2|1|1001#c-a#c-1#c-2#c-3#c+") + rec << 1
            << QStringList{"2", "1", "1/1"};
        // 100 records make three full pages and one of 10, so Last ends on "4/4".
        QTest::newRow("last") << PageAction::Last << "1/4"
                              << "100|50|" + rec << 1 << QStringList{"100", "50", "4/4"};
        // Next and Previous leave all three labels alone, whatever count comes back, because their
        // plan has already moved the page label. An answer of 0 therefore changes only the rows.
        QTest::newRow("next: rows only") << PageAction::Next << "1/4"
                                         << "100|50|" + rec << 1 << QStringList{};
        QTest::newRow("previous failing: rows only") << PageAction::Previous << "3/4"
                                                     << "0|0|" << 0 << QStringList{};
    }
    void outcomes() {
        QFETCH(PageAction, action);
        QFETCH(QString, planLabel);
        QFETCH(QString, body);
        QFETCH(int, rows);
        QFETCH(QStringList, labels);
        const finance::PageOutcome out =
            finance::pageOutcome(action, finance::planPage(action, planLabel), body);
        QCOMPARE(out.records.size(), rows);
        // The count decides for all three: total and pageLabel are read without a check of their
        // own, so they must be set whenever count is.
        const QStringList got =
            out.count ? QStringList{*out.count, *out.total, *out.pageLabel} : QStringList{};
        QCOMPARE(got, labels);
    }

    void urlsOfThePagedRequests_data() {
        QTest::addColumn<bool>("referral");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<qint64>("page");  // -1: none
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("typed");  // the search box
        const QString base = QStringLiteral("http://h:130");
        const QString typed = QStringLiteral("138 00");
        const QString account = QStringLiteral("username=u&password=p");
        // Without a page the address carries no y at all, which is how the first page is asked
        // for.
        QTest::newRow("sms first page") << false << false << qint64(-1) << base + "/yh_mx/" + account << typed;
        QTest::newRow("sms page 2") << false << false << qint64(2) << base + "/yh_mx/" + account + "&y=2" << typed;
        QTest::newRow("sms search, raw text")
            << false << true << qint64(-1) << base + "/yh_mx_s/" + account + "&n=138 00" << typed;
        // Page 0 is sent as y=0, unlike a missing page. The search text comes before the page in
        // the query.
        QTest::newRow("referral search page 0")
            << true << true << qint64(0) << base + "/tj_mx_s/" + account + "&n=138 00&y=0" << typed;
        QTest::newRow("referral page 3") << true << false << qint64(3) << base + "/tj_mx/" + account + "&y=3" << typed;
        // Spaces around the text are cut, the full-width U+3000 included, while the space inside
        // "138 00" stays and is not escaped here.
        QTest::newRow("sms search, spaces around the text")
            << false << true << qint64(-1) << base + "/yh_mx_s/" + account + "&n=1008" << QStringLiteral(" 1008 ");
        QTest::newRow("sms search page 2, full-width spaces around")
            << false << true << qint64(2) << base + "/yh_mx_s/" + account + "&n=1008&y=2" << QStringLiteral("\u30001008\u3000");
    }
    void urlsOfThePagedRequests() {
        QFETCH(bool, referral);
        QFETCH(bool, searching);
        QFETCH(qint64, page);
        QFETCH(QString, url);
        kernel::PlatformAccess access;
        access.services[net::Service::Address130] = QStringLiteral("h:130");
        access.userName = QStringLiteral("u");
        access.password = QStringLiteral("p");
        const auto& endpoints = referral ? finance::referralEndpoints() : finance::smsEndpoints();
        QFETCH(QString, typed);
        QCOMPARE(finance::pagedUrl(access, endpoints, searching, typed,
                                   page < 0 ? std::nullopt : std::optional<qint64>(page))
                     .value_or(QStringLiteral("(no request)")),
                 url);
    }

    // A search text that would cut its pair or break the request line builds no request, whatever put it
    // in the box; "=", "#", "?", "/" and "%" are data. Without searching the box is not read.
    void searchTextsHoldingARequestSeparatorBuildNoRequest_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("number") << "13800000001" << false;
        QTest::newRow("name with @ and .") << "user@x.cn" << false;
        QTest::newRow("Chinese and space") << "短信 甲" << false;
        // "1%26" passes because the percent sign is taken as typed and not decoded to "&".
        for (const char* data : {"1=", "1#", "1?", "1/", "1%26"})
            QTest::newRow(data) << QString::fromUtf8(data) << false;
        // A line break is refused even at the end of the text; it is not cut off as surrounding
        // spaces are.
        for (const char* bent : {"1&y=9", "1\r\n"})
            QTest::newRow(bent) << QString::fromUtf8(bent) << true;
    }
    void searchTextsHoldingARequestSeparatorBuildNoRequest() {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        kernel::PlatformAccess access;
        access.services[net::Service::Address130] = QStringLiteral("h:130");
        for (const auto* endpoints : {&finance::smsEndpoints(), &finance::referralEndpoints()}) {
            // The refusal must not depend on the list or on whether a page is given.
            QCOMPARE(!finance::pagedUrl(access, *endpoints, true, text, std::nullopt), refused);
            QCOMPARE(!finance::pagedUrl(access, *endpoints, true, text, qint64(2)), refused);
            QVERIFY(finance::pagedUrl(access, *endpoints, false, text, qint64(2)));
        }
    }
};

// No application object is created, which is enough for functions that need no event loop. The moc
// include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(PagingTest)
#include "paging_test.moc"
