#include "receive/extraction_settings.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <atomic>

#include "net/text_routines.h"
#include "receive/extraction_rules.h"
#include "ui/extraction_settings_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"

namespace receive {
namespace {
std::atomic<int> testedRowIndex{0};
}

int ExtractionSettings::testedRow() {
    return testedRowIndex;
}
void ExtractionSettings::setTestedRow(int row) {
    testedRowIndex = row;
}

ExtractionSettings::ExtractionSettings(ui::ExtractionSettingsWindow* window, QString storeDir)
    : QObject(window), window_(window), storeDir_(std::move(storeDir)) {
    // A click on empty space counts too: it points the tested row at no row.
    window->rules->viewport()->installEventFilter(this);
    connect(window->addButton, &QPushButton::clicked, this, &ExtractionSettings::addRule);
    connect(window->deleteButton, &QPushButton::clicked, this, &ExtractionSettings::deleteRule);
    connect(window->testButton, &QPushButton::clicked, this, &ExtractionSettings::testRule);
    loadRules();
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
        rows.append({QString(), rule.front, rule.back, QString()});
    list->appendRows(rows);
}

void ExtractionSettings::rowClicked(int row) {
    setTestedRow(row);
    const ui::ReportModel* list = window_->rules->reportModel();
    window_->front->setText(list->cell(row, ui::ruleColumn::kFront));
    window_->back->setText(list->cell(row, ui::ruleColumn::kBack));
}

void ExtractionSettings::addRule() {
    if (window_->front->text().isEmpty() && window_->back->text().isEmpty()) {
        ui::showMessage(QStringLiteral("请输入要提取信息的前后文本"), ui::MsgIcon::Question);
        return;
    }
    if (const auto refusal = keywordRefusal(window_->front->text(), window_->back->text())) {
        ui::showMessage(*refusal, ui::MsgIcon::Question);
        return;
    }
    if (window_->front->text().isEmpty()) window_->front->setText(QStringLiteral("无"));
    if (window_->back->text().isEmpty()) window_->back->setText(QStringLiteral("无"));
    ui::ReportModel* list = window_->rules->reportModel();
    const QString front = window_->front->text(), back = window_->back->text();
    list->appendRow({QString::number(list->rowCount() + 1), front, back, QString()});
    writeStoredRules(storeDir_, withRuleAdded(readStoredRules(storeDir_), front, back));
}

void ExtractionSettings::deleteRule() {
    const int row = window_->rules->selectedRow();
    const ui::ReportModel* list = window_->rules->reportModel();
    writeStoredRules(storeDir_,
                     withRuleRemoved(readStoredRules(storeDir_), list->cell(row, ui::ruleColumn::kFront),
                                     list->cell(row, ui::ruleColumn::kBack)));
    loadRules();
}

void ExtractionSettings::testRule() {
    const QString front = window_->front->text(), back = window_->back->text();
    if (front.isEmpty() || back.isEmpty()) {
        ui::showMessage(QStringLiteral("请选择需要测试提取项目"));
        return;
    }
    const QString sample = window_->sample->text();
    if (sample.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入需要测试提取文本"));
        return;
    }
    const QString result = extractWithRule(sample, {front, back});
    window_->rules->reportModel()->setCell(
        testedRow(), ui::ruleColumn::kTest,
        result.isEmpty() ? QStringLiteral("提取测试不通过请重新设置提取格式") : result);
}

void openExtractionSettings(const QString& storeDir) {
    ui::ExtractionSettingsWindow window;
    new ExtractionSettings(&window, storeDir);
    window.exec();
}

}  // namespace receive
