#include <QtTest>

#include "kernel/date_time_text.h"
#include "send/send_list.h"
#include "send/send_projects.h"
#include "send/send_table_model.h"
#include "projects/project_wire.h"
#include "send/send_wire.h"

using namespace sending;
using Kind = ResultReply::Kind;

// The send panel's pure pieces: send-project names, the combo fills, the requests and their answers.
Q_DECLARE_METATYPE(sending::SendState)

class SendLogicTest : public QObject {
    Q_OBJECT

    static kernel::PlatformAccess access() {
        kernel::PlatformAccess a;
        a.services[net::Service::Address81] = QStringLiteral("h:81");
        a.services[net::Service::Address83] = QStringLiteral("h:83");
        a.services[net::Service::Address107] = QStringLiteral("h:107");
        a.services[net::Service::Address1780] = QStringLiteral("h:1780");
        a.services[net::Service::Address38123] = QStringLiteral("h:38123");
        a.userName = QStringLiteral("u");
        a.password = QStringLiteral("p");
        return a;
    }

private Q_SLOTS:
    // A row goes out from a number of its own project; the chosen number only where it is one of them.
    void sendNumberForRow_data() {
        QTest::addColumn<QString>("rowProject");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("chosenProject");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QString>("expected");  // "-" for none
        QTest::newRow("chosen is its own") << "1101" << "10690002" << "1102" << QStringList{"10690001", "10690002"}
                                           << "10690002";
        QTest::newRow("chosen is another project's") << "1101" << "10690099" << "1102"
                                                     << QStringList{"10690001", "10690002"} << "10690001";
        QTest::newRow("chosen project, numbers unknown") << "1101" << "10690001" << "1101" << QStringList{}
                                                         << "10690001";
        QTest::newRow("other project, numbers unknown") << "1205" << "10690001" << "1101" << QStringList{}
                                                        << "-";
    }
    void sendNumberForRow() {
        QFETCH(QString, rowProject);
        QFETCH(QString, chosen);
        QFETCH(QString, chosenProject);
        QFETCH(QStringList, own);
        QFETCH(QString, expected);
        const std::optional<QString> got = sending::sendNumberForRow(rowProject, {chosen, chosenProject, own});
        QCOMPARE(got.value_or(QStringLiteral("-")), expected);
    }

    void sendNumbersOfAListedProject() {
        const QString first = QStringLiteral("云短信甲(发送号码:10690001#10690002)");
        const QString second = QStringLiteral("云短信乙(发送号码:10690099)");
        const QStringList items{sending::sendProjectItem("1101", first, "1.00"),
                                sending::sendProjectItem("1102", second, "1.00")};
        const QString directory = first + "\r\n" + second + "\r\n";
        QCOMPARE(sending::sendNumbersOfProject(items, directory, "1101"), (QStringList{"10690001", "10690002"}));
        QCOMPARE(sending::sendNumbersOfProject(items, directory, "1102"), QStringList{"10690099"});
        QVERIFY(sending::sendNumbersOfProject(items, directory, "1205").isEmpty());
    }

    void sendProjectNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("send");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("two numbers") << "云短信甲(发送号码:10690001#10690002)" << true << "云短信甲"
                                     << QStringList{"10690001", "10690002"};
        QTest::newRow("one number") << "乙(发送号码:106)" << true << "乙" << QStringList{"106"};
        QTest::newRow("text after the bracket")
            << "丙(发送号码:1#2)备注(x)" << true << "丙" << QStringList{"1", "2"};
        QTest::newRow("no send numbers") << "丁(发送号码:)" << true << "丁" << QStringList{};
        QTest::newRow("no bracket before the marker") << "戊发送号码:7)" << true << "" << QStringList{"7"};
        QTest::newRow("receive project") << "购物甲" << false << "" << QStringList{};
        QTest::newRow("the word 发送 alone") << "发送验证" << false << "" << QStringList{};
    }
    void sendProjectNames() {
        QFETCH(QString, name);
        QTEST(isSendProjectName(name), "send");
        const SendProjectName read = readSendProjectName(name);
        QTEST(read.displayName, "display");
        QTEST(read.sendNumbers, "numbers");
    }

    void projectItemsRoundTrip() {
        const QString item = sendProjectItem("1101", "云短信甲(发送号码:10690001)", "1.00");
        QCOMPARE(item, QStringLiteral("[1101]云短信甲 - {价格}：1.00 - (发短信)"));
        QCOMPARE(displayNameOfItem(item), QStringLiteral("云短信甲"));
        QCOMPARE(displayNameOfItem(kNoSendFavouritesItem), QString());
    }

    // Favourites come from the last record to the first; receive projects are left out.
    void favouritesFill() {
        const SendProjectFill fill = sendFavouritesFill(
            "1001#c-购物 甲#c-0.50#c+1101#c-云短信 "
            "甲(发送号码:1#2)#c-1.00#c+1102#c-乙(发送号码:3)#c-1.20#c+");
        QCOMPARE(fill.projectItems, (QStringList{"[1102]乙 - {价格}：1.20 - (发短信)",
                                                 "[1101]云短信甲 - {价格}：1.00 - (发短信)"}));
        QCOMPARE(fill.directory, QStringLiteral("乙(发送号码:3)\r\n云短信甲(发送号码:1#2)\r\n"));
        QVERIFY(fill.found);
        QCOMPARE(sendNumbersFor(fill.directory), (QStringList{"3", "1", "2"}));
    }

    void fillsWithoutSendProjects_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("search");
        QTest::newRow("favourites: receive only") << "1001#c-购物甲#c-0.50#c+" << false;
        QTest::newRow("favourites: refusal") << "0|账号或密码错误" << false;
        QTest::newRow("favourites: empty") << "" << false;
        QTest::newRow("search: three fields")
            << "1101#c-乙(发送号码:3)#c-1.00\r\n已收藏: 已加入专属:" << true;
        QTest::newRow("search: empty") << "" << true;
    }
    void fillsWithoutSendProjects() {
        QFETCH(QString, body);
        QFETCH(bool, search);
        const SendProjectFill fill = search ? sendSearchFill(body) : sendFavouritesFill(body);
        QCOMPARE(fill.projectItems, QStringList{kNoSendFavouritesItem});
        QCOMPARE(fill.directory, QString());
        QVERIFY(!fill.found);
    }

    void searchFillKeepsBodyOrder() {
        const SendProjectFill fill = sendSearchFill(
            "1001#c-购物甲#c-0.50#c-1\r\n1101#c-甲 "
            "(发送号码:1)#c-1.00#c-2\r\n1102#c-乙(发送号码:2)#c-1.00#c-2\r\n"
            "已收藏:1101 已加入专属:");
        QCOMPARE(fill.projectItems,
                 (QStringList{"[1101]甲 - {价格}：1.00 - (发短信)", "[1102]乙 - {价格}：1.00 - (发短信)"}));
        QCOMPARE(fill.directory, QStringLiteral("甲(发送号码:1)\r\n乙(发送号码:2)\r\n"));
    }

    // A project's send numbers are those of every directory line holding its display name.
    void sendNumbersBySubstring_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("shorter name lists both") << "云短信" << QStringList{"1", "2", "3"};
        QTest::newRow("longer name lists its own") << "云短信乙" << QStringList{"3"};
        QTest::newRow("unknown name") << "别的" << QStringList{};
    }
    void sendNumbersBySubstring() {
        QFETCH(QString, display);
        const QString directory = QStringLiteral("云短信(发送号码:1#2)\r\n云短信乙(发送号码:3)\r\n");
        QTEST(sendNumbersFor(directory, display), "numbers");
    }

    void requestTargets() {
        const kernel::PlatformAccess a = access();
        QCOMPARE(projects::favouritesUrl(a, projects::ProjectKind::Send), QStringLiteral("http://h:83/xiangmu_ysc/username=u&password=p&l=1"));
        QCOMPARE(projects::catalogueUrl(a, "云"),
                 QStringLiteral("http://h:83/liebiao_xm/username=u&password=p&lx=1&ss=云"));
        TakeRequest take{QStringLiteral("1101"), {}, QString()};
        QCOMPARE(
            takeUrl(a, take),
            QStringLiteral("http://h:81/yh_qh/username=u&password=p&id=1101&operator=&region=&card=&loop="));
        take.filters.operatorValue = "2";
        take.filters.region = "北京";
        take.filters.card = "1";
        take.loopMode = "2";
        QCOMPARE(
            takeUrl(a, take, " 138 0000 0001"),
            QStringLiteral("http://h:81/yh_qh/username=u&password=p&id=1101&operator=2&region=北京&card=1"
                           "&loop=2&phone= 138 0000 0001"));
        QCOMPARE(releaseUrl(a, "1101", "138"),
                 QStringLiteral("http://h:107/yh_sf/username=u&password=p&id=1101&phone=138"));
        QCOMPARE(blacklistUrl(a, "1101", "138"),
                 QStringLiteral("http://h:107/yh_lh/username=u&password=p&id=1101&phone=138"));
        QCOMPARE(submitUrl(a, "1101", "106", "138", "验证50%#1? a/b=c"),
                 QStringLiteral("http://h:1780/fdx_tj/username=u&password=p&id=1101&send=106&phone=138"
                                "&content=验证50%#1? a/b=c"));
        QCOMPARE(submitUrl(a, "1101", "106", "138", "a&b"), QString());
        QCOMPARE(resultUrl(a, "1101", "138"),
                 QStringLiteral("http://h:38123/yh_qm/username=u&password=p&id=1101&phone=138"));
    }

    // The rent request takes no value holding a request separator, however it got there: a number set
    // into the given-number box, a project or a filter.
    void takeRefusesSeparators_data() {
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("built");
        QTest::newRow("plain") << "1101"
                               << "北京"
                               << "13800000001" << true;
        QTest::newRow("no phone") << "1101"
                                  << "" << QString() << true;
        QTest::newRow("phone adds a pair") << "1101"
                                           << ""
                                           << "1380&loop=2" << false;
        QTest::newRow("phone with # goes as typed") << "1101"
                                                    << ""
                                                    << "1380000#001" << true;
        QTest::newRow("phone with % goes as typed") << "1101"
                                                    << ""
                                                    << "1380%260001" << true;
        QTest::newRow("phone with a line break") << "1101"
                                                 << ""
                                                 << "1380000000\n"
                                                 << false;
        QTest::newRow("project adds a pair") << "1101&id=9"
                                             << "" << QString() << false;
        QTest::newRow("region adds a pair") << "1101"
                                            << "北京&card=2" << QString() << false;
    }
    void takeRefusesSeparators() {
        QFETCH(QString, projectId);
        QFETCH(QString, region);
        QFETCH(QString, phone);
        QFETCH(bool, built);
        TakeRequest take{projectId, {}, QString()};
        take.filters.region = region;
        QCOMPARE(!takeUrl(access(), take, phone).isEmpty(), built);
    }

    void takeReplies_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("stops");
        QTest::newRow("rented") << "1|13800000001|通道1|1.00" << false << true << "13800000001" << false;
        QTest::newRow("bare 1") << "1" << false << false << "" << false;
        QTest::newRow("no bar") << "余额不足" << true << false << "" << false;
        QTest::newRow("empty") << "" << true << false << "" << false;
        QTest::newRow("no numbers") << "0|暂无可用号码" << true << false << "" << true;
        QTest::newRow("no cards") << "0|暂无卡商有可用卡" << true << false << "" << true;
        QTest::newRow("already joined") << "0|此项目已加入专属" << true << false << "" << true;
        QTest::newRow("other refusal") << "0|余额不足，请充值" << true << false << "" << false;
    }
    void takeReplies() {
        QFETCH(QString, body);
        const TakeReply reply = readTakeReply(body);
        QTEST(reply.refused, "refused");
        QTEST(reply.ok, "ok");
        QTEST(reply.phone, "phone");
        QTEST(stopsTaking(body), "stops");
    }

    void submitReplies_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("success") << "1|提交成功" << true;
        QTest::newRow("refused") << "0|提交失败" << false;
        QTest::newRow("success without bar") << "成功" << true;
        QTest::newRow("empty") << "" << false;
    }
    void submitReplies() {
        QFETCH(QString, body);
        QTEST(submitSucceeded(body), "ok");
    }

    void resultReplies_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("success") << "1|13800000001|发送成功" << int(Kind::Final) << "成功"
                                 << "发送成功";
        QTest::newRow("failure") << "1|x|发送失败" << int(Kind::Final) << "失败"
                                 << "发送失败";
        QTest::newRow("both words: failure") << "1|x|成功后失败" << int(Kind::Final) << "失败"
                                             << "成功后失败";
        QTest::newRow("neither word") << "1|x|处理中" << int(Kind::Pending) << ""
                                      << "";
        QTest::newRow("not 1 in front") << "0|x|发送成功" << int(Kind::Pending) << ""
                                        << "";
        QTest::newRow("two parts") << "0|号码不存在或已释放" << int(Kind::Unusable) << ""
                                   << "";
        QTest::newRow("no bar") << "发送成功" << int(Kind::Unusable) << ""
                                << "";
        QTest::newRow("empty") << "" << int(Kind::Unusable) << ""
                               << "";
    }
    void resultReplies() {
        QFETCH(QString, body);
        const ResultReply reply = readResultReply(body);
        QTEST(int(reply.kind), "kind");
        QTEST(reply.state, "state");
        QTEST(reply.text, "text");
    }

    void projectIdRules_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("project");
        QTest::addColumn<bool>("polled");
        QTest::newRow("1001") << "1001" << true << true;
        QTest::newRow("1000") << "1000" << true << false;
        QTest::newRow("999") << "999" << false << false;
        QTest::newRow("placeholder") << "" << false << false;
        QTest::newRow("not a number") << "发短信项目" << false << false;
    }
    void projectIdRules() {
        QFETCH(QString, id);
        QTEST(isProjectId(id), "project");
        QTEST(isPolledProjectId(id), "polled");
    }

    void finishedRows_data() {
        QTest::addColumn<SendState>("state");
        QTest::addColumn<QString>("sendStatus");
        QTest::addColumn<bool>("finished");
        QTest::newRow("waiting") << SendState::Waiting << "" << false;
        QTest::newRow("submitted") << SendState::Submitted << "1|提交成功" << false;
        QTest::newRow("success") << SendState::Succeeded << "2026年1月1日" << true;
        QTest::newRow("failure") << SendState::Failed << "" << true;
        QTest::newRow("stopped") << SendState::TimedOut << "已停止获取原因：10分钟内未取到发送结果" << true;
    }
    void finishedRows() {
        QFETCH(SendState, state);
        QFETCH(QString, sendStatus);
        SendRecord r;
        r.state = state;
        r.sendStatus = sendStatus;
        QTEST(r.finished(), "finished");
        QCOMPARE(r.tickable(), state == kStateWaiting);
    }

    // Keys stay with their rows; the model shows the eight cells and follows removals.
    void listKeysAndCells() {
        SendList list;
        SendTableModel model(&list);
        SendRecord r;
        r.phone = "A";
        r.state = kStateWaiting;
        r.rentedAt = QDateTime(QDate(2026, 1, 1), QTime(8, 30, 5));
        const quint64 a = list.add(r);
        r.phone = "B";
        const quint64 b = list.add(r);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 8);
        QVERIFY(list.remove(a));
        QVERIFY(!list.remove(a));
        QVERIFY(!list.update(a, [](SendRecord& x) { x.ticked = true; }));
        QVERIFY(list.update(b, [](SendRecord& x) { x.ticked = true; }));
        QCOMPARE(model.rowCount(), 1);
        QStringList cells;
        for (int c = 0; c < 8; ++c) cells << model.cell(0, c);
        QCOMPARE(cells, (QStringList{"2", "B", "未知", "", "取结果中", "", kernel::dateTimeText(r.rentedAt), ""}));
        QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("发送状态"));
    }
};

QTEST_APPLESS_MAIN(SendLogicTest)
#include "send_logic_test.moc"
