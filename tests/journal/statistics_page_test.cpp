#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "client_session.h"
#include "journal/journal_file.h"
#include "journal/rental_journal.h"
#include "journal/statistics.h"
#include "journal/statistics_controller.h"
#include "journal_test_support.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "test_clock.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "journal/statistics_page.h"

using journal::RentalJournal;
using journaltest::rental;

namespace {
const QString kUser = QStringLiteral("demo01");

// Follows the kernel clock rather than the system date, as the page's date field is expected to
// do.
QDate today() {
    return kernel::clock().now().date();
}

// Steps back whole calendar days, not 24 hours: at(1, 23, 59, 59) is the last second of yesterday,
// one second before at(0, 0).
QDateTime at(int daysBack, int hour, int minute = 0, int second = 0) {
    return {today().addDays(-daysBack), QTime(hour, minute, second)};
}

// The rental goes in first because the state change refers to it by its key. Without a code it
// simply stays rented and is expected in the without-code column. All rentals share one phone
// number, so the counts cannot lean on distinct numbers.
void record(RentalJournal& journal, const QDateTime& when, const QString& project, bool withCode,
            const QString& user = kUser) {
    const journal::JournalEntry e = rental(QStringLiteral("13700000000"), when, project, 1, user);
    journal.recordRented(e);
    if (withCode) journal.recordState(e.key, journal::RentalState::CodeArrived, QStringLiteral("4711"));
}

// Today and yesterday (the latter just before midnight), a project 20 days back (in the list of the last
// 30 days, outside the chart's 14), one 40 days back (outside both), another user's rental, and a rent
// request without an answer.
void fillJournal(RentalJournal& journal) {
    record(journal, at(0, 10), QStringLiteral("1001"), true);
    record(journal, at(0, 0, 0, 0), QStringLiteral("1001"), false);
    record(journal, at(0, 9), QStringLiteral("1002"), false);
    record(journal, at(1, 23, 59, 59), QStringLiteral("1001"), true);
    record(journal, at(20, 12), QStringLiteral("1003"), true);
    record(journal, at(40, 12), QStringLiteral("1001"), false);
    record(journal, at(0, 8), QStringLiteral("1001"), true, QStringLiteral("other"));
    // A rent request of today whose answer never came: counted beside the rentals of its project.
    journaltest::await(journal.recordIntent(journal::newRentalKey(), kUser,
                                            {1, QStringLiteral("1002"), QStringLiteral("测试项目1002"), at(0, 9, 30)}));
}

// Two weeks of varied days, for the picture.
void fillForPicture(RentalJournal& journal) {
    // The fixed seed gives the same rentals on each run, since the C++ standard defines the
    // sequence of mt19937. A project gets 0 to 5 rentals a day, from 9:00 to 13:00 at the latest,
    // and about two in three get a code.
    std::mt19937 rng(7);
    const QStringList projects{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1005")};
    for (int day = 0; day < 14; ++day)
        for (const QString& project : projects)
            for (int n = static_cast<int>(rng() % 6); n > 0; --n)
                record(journal, at(day, 8 + n), project, rng() % 3 != 0);
}

QString row(int daysBack, const QString& project, int withCode, int withoutCode, int unanswered = 0) {
    return QStringList{today().addDays(-daysBack).toString(Qt::ISODate),
                       QLatin1Char('[') + project + QStringLiteral("]测试项目") + project,
                       QString::number(withCode), QString::number(withoutCode),
                       QString::number(withCode + withoutCode), journal::codeRateText(withCode, withCode + withoutCode),
                       QString::number(unanswered)}
        .join(QLatin1Char('|'));
}

QStringList listed(const journal::StatisticsPage& page) {
    QStringList rows;
    const ui::ReportModel* model = page.list->reportModel();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) cells.append(model->cell(r, c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}
}  // namespace

class StatisticsPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> store;
    std::unique_ptr<RentalJournal> journal;
    std::unique_ptr<app::MainWindow> window;
    // Not deleted here: it is created with the window as its last argument, and the pointer must
    // not be used once cleanup() has destroyed the window.
    journal::StatisticsController* controller = nullptr;

    // Clicks `button` and waits for the rows it asked for.
    bool clickAndWait(QPushButton* button) {
        QSignalSpy shown(controller, &journal::StatisticsController::shown);
        QTest::mouseClick(button, Qt::LeftButton);
        // False after five seconds without the signal. wait() counts only emissions that come
        // after it has started, so this relies on the answer arriving through the event loop and
        // not during the click itself.
        return shown.wait(5000);
    }

private Q_SLOTS:
    void init() {
        kernel::setClock(std::make_unique<kernel::TestClock>());
        ui::installMessageRecorder();
        ui::clearShownMessages();
        store = std::make_unique<QTemporaryDir>();
        journal = std::make_unique<RentalJournal>(store->path());
        window = std::make_unique<app::MainWindow>(QStringLiteral("岚鹊"));
        controller =
            new journal::StatisticsController(window->statistics, journal.get(), kUser, window.get());
        window->pages->setCurrentWidget(window->pageTab.statistics);
    }
    void cleanup() {
        window.reset();
        journal.reset();
        journaltest::closed(store->path());
        store.reset();
        ui::removeMessageRecorder();
        kernel::setClock(nullptr);
    }

    void controlsAreNamed() {
        journal::StatisticsPage* page = window->statistics;
        QCOMPARE(page->dateLabel->buddy(), page->date);
        QCOMPARE(page->date->accessibleName(), QStringLiteral("日期："));
        QVERIFY(!page->projectFilter->accessibleName().isEmpty());
        QCOMPARE(page->projectFilter->placeholderText(), QStringLiteral("按项目ID过滤"));
        QVERIFY(!page->chart->accessibleName().isEmpty());
        QCOMPARE(page->date->date(), today());
        const QStringList captions{"按时间查询", "按ID查询", "按日期和ID搜索", "刷新"};
        for (int i = 0; i < captions.size(); ++i) QCOMPARE(page->buttons()[i]->text(), captions[i]);
    }

    void refreshShowsThirtyDaysAndTheChart() {
        fillJournal(*journal);
        journal::StatisticsPage* page = window->statistics;
        QVERIFY(clickAndWait(page->refresh));
        QCOMPARE(listed(*page), (QStringList{row(0, "1001", 1, 1), row(0, "1002", 0, 1, 1), row(1, "1001", 1, 0),
                                             row(20, "1003", 1, 0)}));
        const QStringList figures = page->chartFigures();
        QCOMPARE(figures.size(), 14);
        QCOMPARE(figures.first(),
                 today().addDays(-13).toString(QStringLiteral("MM-dd")) + QStringLiteral(":0:0"));
        QCOMPARE(figures[12], today().addDays(-1).toString(QStringLiteral("MM-dd")) + QStringLiteral(":1:0"));
        QCOMPARE(figures[13], today().toString(QStringLiteral("MM-dd")) + QStringLiteral(":1:2"));
        for (QPushButton* b : page->buttons()) QVERIFY(b->isEnabled());
    }

    // Under the chart: the best and the worst project of the last 7 days, of those with 5 numbers or more.
    void refreshNamesTheBestAndWorstProjects() {
        for (int i = 0; i < 5; ++i) {
            record(*journal, at(i == 0 ? 6 : 0, 9, i), QStringLiteral("1001"), i != 4);
            record(*journal, at(0, 10, i), QStringLiteral("1002"), i == 0);
            record(*journal, at(7, 10, i), QStringLiteral("1003"), false);  // a day too early
        }
        record(*journal, at(0, 11), QStringLiteral("1004"), false);  // too few to judge
        journal::StatisticsPage* page = window->statistics;
        QVERIFY(clickAndWait(page->refresh));
        QCOMPARE(page->rateLine->text(), QStringLiteral("近7天回码率（取号满5个的项目）最高：[1001]测试项目1001 80%（4/5）；"
                                                         "最低：[1002]测试项目1002 20%（1/5）"));
        QVERIFY(listed(*page).contains(row(0, "1002", 1, 4)));
        QVERIFY(listed(*page).contains(row(7, "1003", 0, 5)));
    }

    // The buttons are looked up by object name: 按钮3 asks by date, 按钮7 by project id and 按钮9 by
    // both.
    void buttonsAsk_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("expected");
        // No rental has the id 9999, so getting rows back proves that this button ignores the
        // filter field.
        QTest::newRow("按时间查询, today")
            << "按钮3" << 0 << "9999" << QStringList{row(0, "1001", 1, 1), row(0, "1002", 0, 1, 1)};
        QTest::newRow("按时间查询, yesterday") << "按钮3" << 1 << "" << QStringList{row(1, "1001", 1, 0)};
        QTest::newRow("按时间查询, a day without rentals") << "按钮3" << 5 << "" << QStringList();
        // The blanks around the id must be trimmed and the date field ignored. The search also
        // reaches past the 30 days of a refresh, to the rental 40 days back.
        QTest::newRow("按ID查询, every day")
            << "按钮7" << 0 << " 1001 "
            << QStringList{row(0, "1001", 1, 1), row(1, "1001", 1, 0), row(40, "1001", 0, 1)};
        QTest::newRow("按日期和ID搜索") << "按钮9" << 1 << "1001" << QStringList{row(1, "1001", 1, 0)};
        QTest::newRow("按日期和ID搜索, no such rental") << "按钮9" << 1 << "1002" << QStringList();
    }

    void buttonsAsk() {
        QFETCH(QString, button);
        QFETCH(int, daysBack);
        QFETCH(QString, id);
        QFETCH(QStringList, expected);
        fillJournal(*journal);
        journal::StatisticsPage* page = window->statistics;
        page->setRows({{"stale", "", "", "", ""}});
        page->date->setDate(today().addDays(-daysBack));
        page->projectFilter->setText(id);
        QVERIFY(clickAndWait(page->findChild<QPushButton*>(button)));
        QCOMPARE(listed(*page), expected);
        QVERIFY(ui::shownMessages().isEmpty());
    }

    void idButtonsWithoutIdAsk_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("按ID查询") << "按钮7";
        QTest::newRow("按日期和ID搜索") << "按钮9";
    }

    void idButtonsWithoutIdAsk() {
        QFETCH(QString, button);
        fillJournal(*journal);
        journal::StatisticsPage* page = window->statistics;
        page->projectFilter->setText(QStringLiteral("  "));
        QSignalSpy shown(controller, &journal::StatisticsController::shown);
        QTest::mouseClick(page->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(ui::shownMessages().size(), 1);
        QCOMPARE(ui::shownMessages()[0].text, QStringLiteral("请先输入项目ID。"));
        QVERIFY(!shown.wait(300));
        QCOMPARE(page->list->reportModel()->rowCount(), 0);
    }

    // At the window's default size every date under the chart reads whole, none cut to an ellipsis.
    void chartDatesReadWholeAtTheDefaultSize() {
        fillForPicture(*journal);
        window->show();
        // The chart has its real size only once the window is on screen, and that size decides
        // whether a date fits.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(clickAndWait(window->statistics->refresh));
        const QStringList shown = window->statistics->chart->drawnCaptions();
        QCOMPARE(shown.size(), 14);
        for (int back = 0; back < 14; ++back) {
            const QString caption = today().addDays(-back).toString(QStringLiteral("MM-dd"));
            // A date cut to an ellipsis no longer equals its caption, so the lookup fails and the
            // message lists what was drawn.
            QVERIFY2(shown.contains(caption), qPrintable(caption + QStringLiteral(" in ") + shown.join(QLatin1Char(' '))));
        }
    }

    // The picture for the docs (the window at its default size): set LANQUE_SCREENSHOT to the file.
    void screenshot() {
        const QString path = qEnvironmentVariable("LANQUE_SCREENSHOT");
        if (path.isEmpty()) QSKIP("LANQUE_SCREENSHOT not set");
        fillForPicture(*journal);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(clickAndWait(window->statistics->refresh));
        // save() picks the image format from the file suffix and returns false when it cannot
        // write, which fails the test.
        QVERIFY(window->grab().save(path));
    }
};

// The page in the whole client: the controller of the main window opens the journal of the signed-in
// user in the store and fills the page when it is shown; a damaged journal file is reported once.
class StatisticsInClientTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    std::unique_ptr<testsupport::PlatformFixture>& fixture = client.fixture;
    QPointer<app::MainWindow>& window = client.window;

    app::MainWindowController* open() { return client.open(); }

private Q_SLOTS:
    void init() { QVERIFY(client.start()); }
    void cleanup() {
        client.stop();
        ui::removeMessageRecorder();
    }

    void showingThePageFillsIt() {
        {
            RentalJournal earlier(fixture->storeDir());
            fillJournal(earlier);
        }
        app::MainWindowController* c = open();
        QSignalSpy shown(c->statistics, &journal::StatisticsController::shown);
        window->pages->setCurrentWidget(window->pageTab.statistics);
        QVERIFY(shown.wait(5000));
        QCOMPARE(listed(*window->statistics).size(), 4);
        QCOMPARE(window->statistics->chartFigures().size(), 14);
        QVERIFY(ui::shownMessages().isEmpty());
    }

    void damagedJournalIsReported() {
        QFile file(QDir(fixture->storeDir()).filePath(journal::kJournalFileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Puts 1400 bytes of plain text in place of the journal before the client starts, so that
        // opening it must fail.
        file.write(QByteArray("not a database").repeated(100));
        file.close();
        open();
        // Keeps checking while events run, since the message may appear after open() has returned.
        QTRY_COMPARE(ui::shownMessages().size(), 1);
        QVERIFY(ui::shownMessages()[0].text.contains(QStringLiteral("已移到")));
    }
};

// Runs both classes in one program under a single QApplication, which widgets need. The scopes
// destroy the first test object before the second is made, and OR-ing the results keeps a failure
// of either one in the exit code.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int status = 0;
    {
        StatisticsPageTest page;
        status |= QTest::qExec(&page, argc, argv);
    }
    {
        StatisticsInClientTest client;
        status |= QTest::qExec(&client, argc, argv);
    }
    return status;
}

#include "statistics_page_test.moc"
