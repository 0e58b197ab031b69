#pragma once

#include <QWidget>

class QAbstractItemModel;

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class ReportView;
}  // namespace ui

namespace sending {


// The send-SMS panel: send project, filters, renting, the SMS to submit and the send list.
class SendPanel : public QWidget {
    Q_OBJECT
public:
    explicit SendPanel(QWidget* parent = nullptr);

    QComboBox* projects;          // 组合框_发短信_项目列表
    QLineEdit* projectSearch;     // 编辑框3
    QPushButton* searchButton;    // 按钮4
    QPushButton* refreshButton;   // 按钮_发短信刷新
    QComboBox* operatorCombo;     // 组合框_运营商1
    QComboBox* regionCombo;       // 组合框_地区1
    QComboBox* cardCombo;         // 组合框_卡型1
    QLineEdit* count;             // 编辑框_发短信_获取手机号数量
    QCheckBox* loopBox;           // 选择框_发短信_不过滤
    QPushButton* takeButton;      // 按钮_发短信_获取号码
    QLineEdit* givenNumber;       // 编辑框_发短信_指定
    QPushButton* givenButton;     // 按钮_发短信_指定
    QPushButton* releaseAll;      // 按钮_发短信_全部释放
    QPushButton* blacklistAll;    // 按钮_发短信_全部加黑
    QComboBox* sendNumbers;       // 组合框_发送号码
    QLineEdit* content;           // 编辑框_发短信_发送内容
    QPushButton* submitButton;    // 按钮_发短信_提交发短信内容
    // Shows the send list's rows (a model with the eight columns) in 超级列表框_发码_列表框.
    void showRows(QAbstractItemModel* model);
    ui::ReportView* rows;             // 超级列表框_发码_列表框

    // The controls of the list actions that wait on the platform (given number, release or blacklist
    // all, submit, search): disabled together, so none starts while another is waiting.
    static const QStringList& listControls();
};

}  // namespace sending
