#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace projects {

// "添加项目": the receive-project and send-project application forms with their worked example.
class AddProjectWindow : public QDialog {
    Q_OBJECT
public:
    explicit AddProjectWindow(QWidget* parent = nullptr);

    QTabWidget* forms;                // 高级选择夹2
    QRadioButton* receiveChoice;      // 单选框1
    QRadioButton* sendChoice;         // 单选框2
    QPlainTextEdit* receiveName;      // 编辑框_收码项目名
    QPlainTextEdit* receiveTemplate;  // 编辑框_收码短信模板
    QPushButton* receiveApply;        // 按钮_收码添加
    QLineEdit* sendName;              // 编辑框_发码项目名称
    QLineEdit* sendNumbers;           // 编辑框_发码发送号码
    QPushButton* sendApply;           // 按钮_发码添加
};

}  // namespace projects
