// Every search box of the running main window whose text goes into a request: a keyword holding a request
// separator ("&") is refused with the message naming the character, the box keeps it and nothing reaches
// the platform; a keyword holding what the platform reads as data ("资讯/阅读") goes out as typed. A search
// box added later gets its row here.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "client_session.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "app/main_window.h"
#include "projects/project_list_page.h"
#include "finance/record_pages.h"
#include "send/send_panel.h"

namespace {

struct SearchBox {
    QLineEdit* box;
    QPushButton* button;
    QWidget* page;  // the page that shows the box
    QString path;   // where its keyword goes
    QString key;    // the pair that carries it
};

}  // namespace

class SearchBoxesTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession session;

    SearchBox boxOf(const QString& name) const {
        app::MainWindow* w = session.window;
        if (name == "project list")
            return {w->projectList->search, w->projectList->searchButton, w->pageTab.projects, "/liebiao_xm/",
                    "&ss="};
        if (name == "channel 1")
            return {w->channel1->projectSearch, w->channel1->searchButton, w->pageTab.receive, "/liebiao_xm/", "&ss="};
        if (name == "channel 2")
            return {w->channel2->searchBox, w->channel2->searchButton, w->pageTab.receive, "/yh_qh/liebiao_ss/",
                    "&ss="};
        if (name == "channel 3")
            return {w->channel3->searchBox, w->channel3->searchButton, w->pageTab.receive, "/yh_qh/liebiao_zsss/",
                    "&ss="};
        if (name == "send panel")
            return {w->sendPanel->projectSearch, w->sendPanel->searchButton, w->pageTab.send, "/liebiao_xm/",
                    "&ss="};
        if (name == "SMS records")
            return {w->smsRecords->search, w->smsRecords->searchButton, w->pageTab.smsRecords, "/yh_mx_s/", "&n="};
        return {w->referralRecords->search, w->referralRecords->searchButton, w->pageTab.referrals, "/tj_mx_s/",
                "&n="};
    }

private Q_SLOTS:
    void init() {
        QVERIFY(session.start(true, -1));
        session.open()->stopBackground();
        QVERIFY(testsupport::waitForWork());
    }
    void cleanup() { session.stop(); }

    void everySearchBoxRefusesASeparator_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"project list", "channel 1", "channel 2", "channel 3", "send panel", "SMS records", "referral records"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everySearchBoxRefusesASeparator() {
        QFETCH(QString, name);
        const SearchBox s = boxOf(name);
        session.window->pages->setCurrentWidget(s.page);
        QVERIFY(testsupport::waitForWork());
        const qsizetype before = session.fixture->targets(s.path).size();
        ui::clearShownMessages();

        // Set around the box's own filter, as a paste or a program would.
        s.box->setText(QStringLiteral("云&lx=2"));
        s.button->click();
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(ui::shownMessages().size(), 1);
        const QString message = ui::shownMessages()[0].text;
        QVERIFY2(message.contains(QStringLiteral("不能包含“&”")), qPrintable(message));
        QCOMPARE(s.box->text(), QStringLiteral("云&lx=2"));
        QCOMPARE(session.fixture->targets(s.path).size(), before);

        ui::clearShownMessages();
        s.box->setText(QStringLiteral("资讯/阅读"));
        s.button->click();
        QVERIFY(testsupport::waitForWork());
        QTRY_COMPARE(session.fixture->targets(s.path).size(), before + 1);
        QVERIFY2(session.fixture->targets(s.path).last().endsWith(s.key + QStringLiteral("资讯/阅读")),
                 qPrintable(session.fixture->targets(s.path).last()));
    }
};

QTEST_MAIN(SearchBoxesTest)
#include "search_boxes_test.moc"
