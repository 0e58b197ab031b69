#pragma once

#include <QDialog>
#include <QList>

#include "kernel/list_columns.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ReportView;
}  // namespace ui

namespace receive {


// The code-extraction settings window ("设置"): the rule list, the two keyword boxes, add, delete and a
// test against a sample SMS, with three worked examples, and what the rules cut out of the latest SMS.
class ExtractionSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ExtractionSettingsWindow(QWidget* parent = nullptr);

    ui::ReportView* rules;          // 超级列表框1
    QLineEdit* front;           // 编辑框_前
    QLineEdit* back;            // 编辑框_后
    QPushButton* addButton;     // 按钮_添加设置
    QPushButton* deleteButton;  // 按钮_删除
    QLineEdit* sample;          // 编辑框_内容
    QPushButton* testButton;    // 按钮_提取测试
    QLabel* testResult;         // which rule matched the sample and what it cut out
    ui::ReportView* recentSms;      // 最近短信: the latest SMS of the journal and what the rules make of them
};

// Columns of the rule list.
namespace ruleColumn {
constexpr int kIndex = 0, kFront = 1, kBack = 2, kTest = 3;
}
// Columns of the recent SMS list.
namespace recentColumn {
constexpr int kSms = 0, kCode = 1, kRule = 2;
}
// Their heads and default layout, in those orders.
const QList<kernel::ListColumn>& ruleColumns();
const QList<kernel::ListColumn>& recentColumns();

}  // namespace receive
