#include "receive/extraction_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "net/text_routines.h"
#include "receive/extraction_rules.h"
#include "receive/extraction_settings_window.h"
#include "ui/message_box.h"
#include "ui/modal.h"
#include "ui/report_list.h"

namespace receive {
namespace {
const QString kTestFailed = QStringLiteral("提取测试不通过请重新设置提取格式");

QString ruleName(int index) {
    return QStringLiteral("第%1条规则").arg(index + 1);
}

// What the result line says of a match of all rules in order.
QString matchText(const RuleMatch& match) {
    if (match.rule != RuleMatch::kDigitRun) return ruleName(match.rule) + QStringLiteral("提取出：") + match.code;
    if (!match.code.isEmpty()) return QStringLiteral("没有规则匹配，按第一串数字提取出：") + match.code;
    return QStringLiteral("没有规则匹配，也没有数字：未提取到验证码");
}
}  // namespace

ExtractionSettings::ExtractionSettings(receive::ExtractionSettingsWindow* window, QString storeDir,
                                       const RecentSmsSource& recentSms)
    : QObject(window), window_(window), storeDir_(std::move(storeDir)) {
    // A click on empty space counts too: it clears the keyword boxes.
    window->rules->viewport()->installEventFilter(this);
    connect(window->addButton, &QPushButton::clicked, this, &ExtractionSettings::addRule);
    connect(window->deleteButton, &QPushButton::clicked, this, &ExtractionSettings::deleteRule);
    connect(window->testButton, &QPushButton::clicked, this, &ExtractionSettings::testRule);
    loadRules();
    // Filled when the journal answers; a window closed before that hears nothing.
    if (recentSms)
        tasks_.start(kernel::answerTo(recentSms(), QPointer<ExtractionSettings>(this), &ExtractionSettings::showRecentSms));
}

bool ExtractionSettings::eventFilter(QObject* watched, QEvent* event) {
    // The event's kind first: the list also sends events while the window is being destroyed.
    if (event->type() == QEvent::MouseButtonRelease && watched == window_->rules->viewport()) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton)
            rowClicked(window_->rules->indexAt(click->position().toPoint()).row());
    }
    return QObject::eventFilter(watched, event);
}

void ExtractionSettings::loadRules() {
    ui::ReportModel* list = window_->rules->reportModel();
    list->clear();
    QList<QStringList> rows;
    for (const ExtractionRule& rule : parseRules(readStoredRules(storeDir_)))
        rows.append({QString::number(rows.size() + 1), rule.front, rule.back, QString()});
    list->appendRows(rows);
    refreshRecent();
}

void ExtractionSettings::rowClicked(int row) {
    if (row < 0) window_->rules->clearSelection();
    const ui::ReportModel* list = window_->rules->reportModel();
    window_->front->setText(list->cell(row, receive::ruleColumn::kFront));
    window_->back->setText(list->cell(row, receive::ruleColumn::kBack));
}

void ExtractionSettings::addRule() {
    // Spaces around a keyword cannot be seen in the list: "码为 " would stand beside "码为" as a second rule
    // that looks the same. The boxes show what is stored.
    const QString front = net::trimSpaces(window_->front->text()), back = net::trimSpaces(window_->back->text());
    window_->front->setText(front);
    window_->back->setText(back);
    if (front.isEmpty() && back.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入要提取信息的前后文本"), ui::MsgIcon::Question);
        return;
    }
    if (const auto refusal = keywordRefusal(front, back)) {
        ui::showMessage(*refusal, ui::MsgIcon::Question);
        return;
    }
    const QString stored = readStoredRules(storeDir_);
    if (const int existing = indexOfRule(parseRules(stored), front, back); existing >= 0) {
        ui::showMessage(QStringLiteral("该提取规则已存在（%1），无需重复添加").arg(ruleName(existing)),
                        ui::MsgIcon::Question);
        return;
    }
    if (front.isEmpty()) window_->front->setText(QStringLiteral("无"));
    if (back.isEmpty()) window_->back->setText(QStringLiteral("无"));
    ui::ReportModel* list = window_->rules->reportModel();
    list->appendRow({QString::number(list->rowCount() + 1), window_->front->text(), window_->back->text(),
                     QString()});
    writeStoredRules(storeDir_, withRuleAdded(stored, front, back));
    refreshRecent();
}

void ExtractionSettings::deleteRule() {
    const int row = window_->rules->selectedRow();
    const ui::ReportModel* list = window_->rules->reportModel();
    writeStoredRules(storeDir_,
                     withRuleRemoved(readStoredRules(storeDir_), list->cell(row, receive::ruleColumn::kFront),
                                     list->cell(row, receive::ruleColumn::kBack)));
    loadRules();
}

void ExtractionSettings::testRule() {
    const QString front = window_->front->text(), back = window_->back->text();
    const bool pairTyped = !front.isEmpty() && !back.isEmpty();
    const int selected = window_->rules->selectedRow();
    const QList<ExtractionRule> stored = parseRules(readStoredRules(storeDir_));
    // A pair in both boxes is tried as it stands, before it is added; without one, the selected rule,
    // or every stored rule when the boxes are empty. A half pair with nothing selected names no test.
    const bool everyRule = !pairTyped && selected < 0 && front.isEmpty() && back.isEmpty() && !stored.isEmpty();
    if (!pairTyped && selected < 0 && !everyRule) {
        ui::showMessage(QStringLiteral("请选择需要测试提取项目"));
        return;
    }
    const QString sample = window_->sample->text();
    if (sample.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入需要测试提取文本"));
        return;
    }
    ui::ReportModel* list = window_->rules->reportModel();
    for (int r = 0; r < list->rowCount(); ++r) list->setCell(r, receive::ruleColumn::kTest, QString());
    if (everyRule) {
        // As a received SMS is read: every rule in order, then the first digits.
        const RuleMatch match = matchRules(sample, stored);
        if (match.rule != RuleMatch::kDigitRun) list->setCell(match.rule, receive::ruleColumn::kTest, match.code);
        window_->testResult->setText(matchText(match));
        return;
    }
    // One rule alone, with no digit fallback: a pair that only works through the digits fails here.
    const ExtractionRule rule = pairTyped ? ExtractionRule{front, back}
                                          : ExtractionRule{list->cell(selected, receive::ruleColumn::kFront),
                                                           list->cell(selected, receive::ruleColumn::kBack)};
    const int row = pairTyped ? indexOfRule(stored, front, back) : selected;
    const QString name = pairTyped && row < 0 ? QStringLiteral("“%1”…“%2”").arg(front, back) : ruleName(row);
    const QString code = extractWithRule(sample, rule);
    if (row >= 0) list->setCell(row, receive::ruleColumn::kTest, code.isEmpty() ? kTestFailed : code);
    window_->testResult->setText(code.isEmpty() ? name + QStringLiteral("未提取到验证码：") + kTestFailed
                                                : name + QStringLiteral("提取出：") + code);
}

void ExtractionSettings::showRecentSms(const QStringList& texts) {
    recent_ = texts;
    refreshRecent();
}

void ExtractionSettings::refreshRecent() {
    ui::ReportModel* list = window_->recentSms->reportModel();
    list->clear();
    const QList<ExtractionRule> rules = parseRules(readStoredRules(storeDir_));
    QList<QStringList> rows;
    for (const QString& sms : recent_) {
        const RuleMatch match = matchRules(sms, rules);
        const QString rule = match.rule != RuleMatch::kDigitRun ? ruleName(match.rule)
                             : match.code.isEmpty()             ? QStringLiteral("无")
                                                                : QStringLiteral("第一串数字");
        rows.append({sms, match.code, rule});
    }
    list->appendRows(rows);
}

void openExtractionSettings(const QString& storeDir, const RecentSmsSource& recentSms) {
    ui::openModal<receive::ExtractionSettingsWindow, ExtractionSettings>(nullptr, storeDir, recentSms);
}

}  // namespace receive
