/*
 * Drives the extraction settings window through its text boxes, buttons and list, then checks the
 * list model, the rule text in the store and the recorded messages. Before a test, init() makes a
 * temporary store with an empty rules table, points the session at it and opens a window;
 * cleanup() drops both. A test may call open() again to put a second window over the same store,
 * which is how saved rules are told apart from what the first window merely displayed. The tested
 * row is static and outlives the windows, so init() resets it to 0.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/session.h"
#include "receive/extraction_rules.h"
#include "receive/extraction_settings.h"
#include "store/client_records.h"
#include "store/table_store.h"
#include "ui/extraction_settings_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"

namespace rc = ui::ruleColumn;

// The code-extraction settings window over a store of its own.
class ExtractionSettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // Declared after dir, so it is also destroyed first if cleanup() has not run.
    std::unique_ptr<ui::ExtractionSettingsWindow> window;
    // Tied to the window it was built with: open() replaces it, and after window.reset() it must
    // not be used.
    receive::ExtractionSettings* settings = nullptr;

    // On a second call the assignment destroys the earlier window, while the files in dir stay, so
    // the new one has to load its rows from the store.
    void open() {
        window = std::make_unique<ui::ExtractionSettingsWindow>();
        settings = new receive::ExtractionSettings(window.get(), dir->path());
    }
    ui::ReportModel* list() const { return window->rules->reportModel(); }
    // Looks into the store through a connection of its own, bypassing the window. The read's
    // success flag is returned, not the text, so a removed field can be told from one that holds
    // an empty text.
    bool fieldExists() const {
        store::TableStore db;
        QString text, error;
        db.openDatabase(app::session().storeDir, store::client::kDatabase);
        const auto& f = store::client::kExtractionRules;
        return db.readText(f.table, f.key, f.field, text, error);
    }
    void add(const QString& front, const QString& back) {
        window->front->setText(front);
        window->back->setText(back);
        QTest::mouseClick(window->addButton, Qt::LeftButton);
    }
    // Setting the current index from code emits no click signal, so the click handler is called by
    // hand with the same row.
    void selectRow(int row) {
        window->rules->setCurrentIndex(list()->index(row, 1));
        settings->rowClicked(row);
    }
    QStringList messages() const {
        QStringList out;
        for (const auto& m : ui::shownMessages()) out << m.text;
        return out;
    }

private Q_SLOTS:
    // The order matters: the session must name the directory and the table must exist before
    // open() builds the settings. The table is created without a rules field, so fieldExists()
    // turns true only once a rule is stored.
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        dir = std::make_unique<QTemporaryDir>();
        app::session().storeDir = dir->path();
        store::TableStore db;
        QString error;
        db.createDatabase(dir->path(), store::client::kDatabase, error);
        db.createTable(store::client::kExtractionRules.table, error);
        receive::ExtractionSettings::setTestedRow(0);
        open();
    }
    // The window goes before the directory, so nothing is still working on the store when its
    // files are deleted.
    void cleanup() {
        window.reset();
        dir.reset();
    }

    void windowHasItsControls() {
        QCOMPARE(window->windowTitle(), QStringLiteral("设置"));
        QCOMPARE(window->addButton->text(), QStringLiteral("添加设置"));
        QCOMPARE(window->deleteButton->text(), QStringLiteral("删除设置"));
        QCOMPARE(window->testButton->text(), QStringLiteral("提取测试"));
        QCOMPARE(window->sample->text(), QStringLiteral("短信内容"));
        QCOMPARE(list()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("验证码前关键词"));
        for (const char* name :
             {"透明标签1", "透明标签2", "透明标签3", "透明标签26", "透明标签27", "分组框11"})
            QVERIFY2(window->findChild<QWidget*>(QString::fromUtf8(name)), name);
    }

    // A rule is stored as front, "#c-", back, "#c+": 码为 and ，请 become 码为#c-，请#c+. The row added at
    // the same time is numbered from 1.
    void addingStoresTheRule() {
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        QCOMPARE(receive::readStoredRules(dir->path()), QStringLiteral("码为#c-，请#c+"));
        QCOMPARE(list()->rowCount(), 1);
        QCOMPARE(list()->cell(0, rc::kIndex), QStringLiteral("1"));
        QCOMPARE(list()->cell(0, rc::kFront), QStringLiteral("码为"));
    }

    // The placeholder 无 goes into the stored text and also into the empty box; the filled box
    // keeps its text.
    void emptySideIsStoredAsWu() {
        add(QStringLiteral("码为"), QString());
        QCOMPARE(receive::readStoredRules(dir->path()), QStringLiteral("码为#c-无#c+"));
        QCOMPARE(window->back->text(), QStringLiteral("无"));
        QCOMPARE(window->front->text(), QStringLiteral("码为"));
    }

    void addingNothingAsks() {
        add(QString(), QString());
        QCOMPARE(messages(), QStringList{QStringLiteral("请输入要提取信息的前后文本")});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Question);
        // Refusing the input must also leave the store untouched, not create an empty field.
        QVERIFY(!fieldExists());
    }

    // The index column is filled when a rule is added but stays empty for rows loaded from the
    // store, so the same two rules show two empty indexes after reopening.
    void reopenedListHasNoNumbers() {
        add(QStringLiteral("a"), QStringLiteral("b"));
        add(QStringLiteral("c"), QStringLiteral("d"));
        open();
        QCOMPARE(list()->rowCount(), 2);
        QCOMPARE(list()->columnTexts(rc::kIndex), (QStringList{"", ""}));
        QCOMPARE(list()->columnTexts(rc::kBack), (QStringList{"b", "d"}));
    }

    // Deletion goes by the rule's text, not its row: rows 0 and 2 are equal, so deleting row 2
    // takes both and leaves x/y. Deleting that last rule removes the whole field.
    void deletingRemovesEveryCopyAndTheEmptyField() {
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        add(QStringLiteral("x"), QStringLiteral("y"));
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        selectRow(2);
        QTest::mouseClick(window->deleteButton, Qt::LeftButton);
        QCOMPARE(receive::readStoredRules(dir->path()), QStringLiteral("x#c-y#c+"));
        QCOMPARE(list()->rowCount(), 1);
        // The surviving rule has moved up from row 1 to row 0.
        selectRow(0);
        QTest::mouseClick(window->deleteButton, Qt::LeftButton);
        QVERIFY(!fieldExists());
        open();
        QCOMPARE(list()->rowCount(), 0);
    }

    void rowClickFillsTheBoxes() {
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        // Adding leaves the keywords in the boxes, so they are emptied first; otherwise the check
        // below would pass without the click doing anything.
        window->front->clear();
        window->back->clear();
        window->show();
        // A real click needs laid-out rows: visualRect() gives a usable position only once the
        // window is up.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget* viewport = window->rules->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          window->rules->visualRect(list()->index(0, 1)).center());
        QCOMPARE(window->front->text(), QStringLiteral("码为"));
        QCOMPARE(window->back->text(), QStringLiteral("，请"));
        QCOMPARE(receive::ExtractionSettings::testedRow(), 0);
        // Empty space below the rows: no row, empty boxes.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
        QVERIFY(window->front->text().isEmpty());
        QCOMPARE(receive::ExtractionSettings::testedRow(), -1);
    }

    // The test button reads the keywords from the boxes, not from the stored rule, and writes its
    // result into the row last clicked. init() set that row to 0.
    void testWritesIntoTheTestedRow() {
        add(QStringLiteral("a"), QStringLiteral("b"));
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        window->sample->setText(QStringLiteral("您的验证码为123456，请在5分钟后失效。"));
        QTest::mouseClick(window->testButton, Qt::LeftButton);  // nothing clicked yet: the first row
        QCOMPARE(list()->cell(0, rc::kTest), QStringLiteral("123456"));
        selectRow(1);
        // Row 1 still stores ，请, but the box now holds a keyword absent from the sample, so the
        // failure text is expected.
        window->back->setText(QStringLiteral("不存在"));
        QTest::mouseClick(window->testButton, Qt::LeftButton);
        QCOMPARE(list()->cell(1, rc::kTest), QStringLiteral("提取测试不通过请重新设置提取格式"));
        // The index outlives the window.
        open();
        QCOMPARE(receive::ExtractionSettings::testedRow(), 1);
    }

    void theWindowsOwnExamplesPassTheirTest_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("sample");
        QTest::newRow("both keywords") << "码为"
                                       << "，请"
                                       << "您的验证码为123456，请在5分钟后失效。";
        // With no back keyword the code runs to the end of the sample: after 码为 comes 123456.
        QTest::newRow("front only") << "码为"
                                    << ""
                                    << "您的验证码为123456";
        // With no front keyword the code starts at the beginning of the sample and ends before
        // 为您的.
        QTest::newRow("back only") << ""
                                   << "为您的"
                                   << "123456为您的验证码为";
    }
    void theWindowsOwnExamplesPassTheirTest() {
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(QString, sample);
        // Adding first matters for the one-sided cases: it puts 无 in the empty box, and the test
        // button refuses an empty keyword.
        add(front, back);
        window->sample->setText(sample);
        QTest::mouseClick(window->testButton, Qt::LeftButton);
        QCOMPARE(list()->cell(0, rc::kTest), QStringLiteral("123456"));
        // The stored rule must give the same code as the boxes did.
        QCOMPARE(receive::extractCode(sample, receive::readStoredRules(dir->path())), QStringLiteral("123456"));
    }

    // The first keyword contains the "#c-" that divides front from back, so storing it would split
    // the rule in the wrong place. The second is a four-byte UTF-8 character. Each gets one
    // message, and neither leaves a row or a field.
    void keywordsTheStoreCannotHoldAreRefused() {
        add(QStringLiteral("码#c-为"), QStringLiteral("，请"));
        add(QStringLiteral("码为"), QString::fromUtf8("\xF0\x9F\x98\x80"));
        QCOMPARE(ui::shownMessages().size(), 2);
        QVERIFY(messages()[0].contains(QStringLiteral("#c-")));
        QVERIFY(!fieldExists());
        QCOMPARE(list()->rowCount(), 0);
    }

    // The first click lacks the back keyword; the second has both but no sample. The sample box
    // starts out with the text 短信内容, so it has to be cleared to count as empty.
    void testNeedsBothKeywordsAndAText() {
        window->front->setText(QStringLiteral("码为"));
        QTest::mouseClick(window->testButton, Qt::LeftButton);
        window->back->setText(QStringLiteral("，请"));
        window->sample->clear();
        QTest::mouseClick(window->testButton, Qt::LeftButton);
        QCOMPARE(messages(), (QStringList{"请选择需要测试提取项目", "请输入需要测试提取文本"}));
    }

    // The keywords do match this sample, so the silence comes from row -1 alone: there is no row
    // to write the result into, and none is added.
    void testAgainstNoRowShowsNothing() {
        settings->rowClicked(-1);
        window->front->setText(QStringLiteral("码为"));
        window->back->setText(QStringLiteral("，请"));
        window->sample->setText(QStringLiteral("码为1，请"));
        QTest::mouseClick(window->testButton, Qt::LeftButton);
        QVERIFY(messages().isEmpty());
        QCOMPARE(list()->rowCount(), 0);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ExtractionSettingsTest)
#include "extraction_settings_test.moc"
