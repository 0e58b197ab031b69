#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/session.h"
#include "receive/extraction_rules.h"
#include "receive/extraction_settings.h"
#include "store/client_records.h"
#include "store/table_store.h"
#include "receive/extraction_settings_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"

namespace rc = receive::ruleColumn;

namespace {
kernel::Work<QStringList> oneRecentSms() {
    co_return QStringList{QStringLiteral("验证码 1357")};
}
}  // namespace

// The code-extraction settings window over a store of its own.
class ExtractionSettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<receive::ExtractionSettingsWindow> window;
    // Tied to the window it was built with: open() replaces it, and after window.reset() it must
    // not be used.
    receive::ExtractionSettings* settings = nullptr;

    void open() {
        window = std::make_unique<receive::ExtractionSettingsWindow>();
        settings = new receive::ExtractionSettings(window.get(), dir->path());
    }
    ui::ReportModel* list() const { return window->rules->reportModel(); }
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
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        dir = std::make_unique<QTemporaryDir>();
        app::session().storeDir = dir->path();
        store::TableStore db;
        QString error;
        db.createDatabase(dir->path(), store::client::kDatabase, error);
        db.createTable(store::client::kExtractionRules.table, error);
        open();
    }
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

    // The numbers the test and the recent list name the rules by: shown after a reopen and a delete too.
    void ruleNumbersAlwaysShow() {
        add(QStringLiteral("a"), QStringLiteral("b"));
        add(QStringLiteral("c"), QStringLiteral("d"));
        add(QStringLiteral("e"), QStringLiteral("f"));
        open();
        QCOMPARE(list()->rowCount(), 3);
        QCOMPARE(list()->columnTexts(rc::kIndex), (QStringList{"1", "2", "3"}));
        QCOMPARE(list()->columnTexts(rc::kBack), (QStringList{"b", "d", "f"}));
        selectRow(0);
        QTest::mouseClick(window->deleteButton, Qt::LeftButton);
        QCOMPARE(list()->columnTexts(rc::kIndex), (QStringList{"1", "2"}));
        QCOMPARE(list()->columnTexts(rc::kFront), (QStringList{"c", "e"}));
    }

    void addingAnExistingRuleSaysSo_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::newRow("same pair") << "码为" << "，请";
        QTest::newRow("empty side, stored as 无") << "动态码" << "";
        QTest::newRow("无 typed for the stored empty side") << "动态码" << "无";
        // Spaces around a keyword do not make another rule that looks the same.
        QTest::newRow("a space after the front") << "码为 " << "，请";
        QTest::newRow("full-width spaces around both") << "\u3000码为" << "，请\u3000";
    }
    void addingAnExistingRuleSaysSo() {
        QFETCH(QString, front);
        QFETCH(QString, back);
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        add(QStringLiteral("动态码"), QString());
        const QString stored = receive::readStoredRules(dir->path());
        ui::clearShownMessages();
        add(front, back);
        const int existing = front.contains(QStringLiteral("码为")) ? 1 : 2;
        QCOMPARE(messages(), QStringList{QStringLiteral("该提取规则已存在（第%1条规则），无需重复添加").arg(existing)});
        QCOMPARE(receive::readStoredRules(dir->path()), stored);
        QCOMPARE(list()->rowCount(), 2);
    }

    void deletingRemovesEveryCopyAndTheEmptyField() {
        // A store written before duplicates were refused may hold a pair twice.
        receive::writeStoredRules(dir->path(), QStringLiteral("码为#c-，请#c+x#c-y#c+码为#c-，请#c+"));
        open();
        selectRow(2);
        QTest::mouseClick(window->deleteButton, Qt::LeftButton);
        QCOMPARE(receive::readStoredRules(dir->path()), QStringLiteral("x#c-y#c+"));
        QCOMPARE(list()->rowCount(), 1);
        selectRow(0);
        QTest::mouseClick(window->deleteButton, Qt::LeftButton);
        QVERIFY(!fieldExists());
        open();
        QCOMPARE(list()->rowCount(), 0);
    }

    void rowClickFillsTheBoxes() {
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        window->front->clear();
        window->back->clear();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget* viewport = window->rules->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          window->rules->visualRect(list()->index(0, 1)).center());
        QCOMPARE(window->front->text(), QStringLiteral("码为"));
        QCOMPARE(window->back->text(), QStringLiteral("，请"));
        QCOMPARE(window->rules->selectedRow(), 0);
        // Empty space below the rows: no row, empty boxes, no rule selected.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
        QVERIFY(window->front->text().isEmpty());
        QCOMPARE(window->rules->selectedRow(), -1);
    }

    // The test tries the pair in the keyword boxes when both are filled, before anything is added (in its
    // row when it is stored already); without a pair, the selected rule alone, or with none selected and
    // empty boxes every rule in order as a received SMS is read. The line says which rule gave what.
    void testTellsWhichRuleMatched_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("cells");
        const QString sms = QStringLiteral("您的动态码是 567890 ，请勿泄露");
        QTest::newRow("a new pair, before it is added")
            << "您的动态码是" << "，请" << -1 << sms << "“您的动态码是”…“，请”提取出：567890"
            << QStringList{"", "", ""};
        QTest::newRow("a new pair wins over the selected rule")
            << "您的动态码是" << "，请" << 0 << sms << "“您的动态码是”…“，请”提取出：567890"
            << QStringList{"", "", ""};
        QTest::newRow("a new pair that misses, no fallback")
            << "口令是" << "，请" << -1 << sms << "“口令是”…“，请”未提取到验证码：提取测试不通过请重新设置提取格式"
            << QStringList{"", "", ""};
        QTest::newRow("a stored pair in its row") << "动态码是" << "，" << -1 << sms << "第2条规则提取出：567890"
                                                  << QStringList{"", "567890", ""};
        QTest::newRow("all rules: the second matches, trimmed")
            << "" << "" << -1 << sms << "第2条规则提取出：567890" << QStringList{"", "567890", ""};
        QTest::newRow("all rules: the first wins")
            << "" << "" << -1 << QStringLiteral("验证码为4455，请动态码是 1 ，") << "第1条规则提取出：4455"
            << QStringList{"4455", "", ""};
        QTest::newRow("no rule: the first digits") << "" << "" << -1 << QStringLiteral("口令8877")
                                                   << "没有规则匹配，按第一串数字提取出：8877" << QStringList{"", "", ""};
        QTest::newRow("nothing at all") << "" << "" << -1 << QStringLiteral("没有口令")
                                        << "没有规则匹配，也没有数字：未提取到验证码" << QStringList{"", "", ""};
        QTest::newRow("the selected rule alone") << "" << "" << 1 << sms << "第2条规则提取出：567890"
                                                 << QStringList{"", "567890", ""};
        QTest::newRow("selected rule misses, no fallback")
            << "" << "" << 2 << sms << "第3条规则未提取到验证码：提取测试不通过请重新设置提取格式"
            << QStringList{"", "", "提取测试不通过请重新设置提取格式"};
    }
    void testTellsWhichRuleMatched() {
        QFETCH(QString, front);
        QFETCH(QString, back);
        QFETCH(int, selected);
        QFETCH(QString, sample);
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        add(QStringLiteral("动态码是"), QStringLiteral("，"));
        add(QStringLiteral("口令"), QStringLiteral("。"));
        if (selected >= 0) window->rules->setCurrentIndex(list()->index(selected, 1));
        window->front->setText(front);
        window->back->setText(back);
        window->sample->setText(sample);
        QTest::mouseClick(window->testButton, Qt::LeftButton);
        QTEST(window->testResult->text(), "result");
        QTEST(list()->columnTexts(rc::kTest), "cells");
        QVERIFY(messages().isEmpty());
        QCOMPARE(list()->rowCount(), 3);  // a tried pair is not added
    }

    // A half pair with no rule selected, or empty boxes with nothing stored, name nothing to test.
    void testWithoutAPairOrARuleSaysSo_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::newRow("front only") << true << "码为" << "";
        QTest::newRow("back only") << true << "" << "，请";
        QTest::newRow("nothing stored, nothing typed") << false << "" << "";
    }
    void testWithoutAPairOrARuleSaysSo() {
        QFETCH(bool, stored);
        if (stored) add(QStringLiteral("码为"), QStringLiteral("，请"));
        window->rules->clearSelection();
        QFETCH(QString, front);
        QFETCH(QString, back);
        window->front->setText(front);
        window->back->setText(back);
        window->sample->setText(QStringLiteral("您的验证码为123456，请在5分钟后失效。"));
        QTest::mouseClick(window->testButton, Qt::LeftButton);
        QCOMPARE(messages(), (QStringList{"请选择需要测试提取项目"}));
        QVERIFY(window->testResult->text().isEmpty());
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

    void testNeedsAText() {
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        window->sample->clear();
        QTest::mouseClick(window->testButton, Qt::LeftButton);
        QCOMPARE(messages(), (QStringList{"请输入需要测试提取文本"}));
        QVERIFY(window->testResult->text().isEmpty());
    }

    // The latest SMS with what the stored rules cut out of them, again after every rule change.
    void recentSmsShowWhatTheRulesExtract() {
        const QStringList texts{QStringLiteral("您的动态码是 567890 ，请勿泄露"),
                                QStringLiteral("【某站】验证码为2468，请在5分钟内使用"), QStringLiteral("无数字")};
        settings->showRecentSms(texts);
        const ui::ReportModel* recent = window->recentSms->reportModel();
        QCOMPARE(recent->columnTexts(receive::recentColumn::kSms), texts);
        QCOMPARE(recent->columnTexts(receive::recentColumn::kCode), (QStringList{"567890", "2468", ""}));
        QCOMPARE(recent->columnTexts(receive::recentColumn::kRule), (QStringList{"第一串数字", "第一串数字", "无"}));
        add(QStringLiteral("码为"), QStringLiteral("，请"));
        add(QStringLiteral("动态码是"), QStringLiteral("，"));
        QCOMPARE(recent->columnTexts(receive::recentColumn::kCode), (QStringList{"567890", "2468", ""}));
        QCOMPARE(recent->columnTexts(receive::recentColumn::kRule), (QStringList{"第2条规则", "第1条规则", "无"}));
        selectRow(0);
        QTest::mouseClick(window->deleteButton, Qt::LeftButton);
        QCOMPARE(recent->columnTexts(receive::recentColumn::kRule), (QStringList{"第1条规则", "第一串数字", "无"}));
    }

    // The window asks its source once and fills the list when the answer comes.
    void recentSmsComeFromTheSource() {
        int asked = 0;
        const receive::RecentSmsSource source = [&asked] {
            ++asked;
            return oneRecentSms();
        };
        window = std::make_unique<receive::ExtractionSettingsWindow>();
        new receive::ExtractionSettings(window.get(), dir->path(), source);
        QTRY_COMPARE(window->recentSms->reportModel()->rowCount(), 1);
        QCOMPARE(window->recentSms->reportModel()->cell(0, receive::recentColumn::kCode), QStringLiteral("1357"));
        QCOMPARE(asked, 1);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ExtractionSettingsTest)
#include "extraction_settings_test.moc"
