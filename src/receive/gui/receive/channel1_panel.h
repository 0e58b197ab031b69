#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class ReportView;
}  // namespace ui

namespace receive {


// The channel-1 receive panel: project choice, filters, the numbers list and the SMS log.
class Channel1Panel : public QWidget {
    Q_OBJECT
public:
    explicit Channel1Panel(QWidget* parent = nullptr);

    QComboBox* favourites;         // 组合框_已收藏项目列表
    QLineEdit* projectSearch;      // 编辑框1
    QPushButton* searchButton;     // 按钮
    QPushButton* refreshButton;    // 按钮_刷新用户收藏项目下拉框
    QComboBox* operatorCombo;      // 组合框_运营商
    QComboBox* regionCombo;        // 组合框_地区
    QComboBox* cardCombo;          // 组合框_卡型
    QListWidget* segments;         // 选择列表框1
    QLineEdit* count;              // 编辑框_取号_获取数量
    QCheckBox* multipleReceive;    // 选择框_多次接收
    QCheckBox* ignoreBlacklist;    // 选择框_取号_不过滤
    QLineEdit* specifiedNumber;    // 编辑框_取号_指定
    QPushButton* acquireButton;    // 按钮_获取收短信号码
    QPushButton* specifiedButton;  // 按钮_取号_指定
    QPushButton* blacklistAll;     // 按钮_取号_全部加黑
    QPushButton* releaseAll;       // 按钮_取号全部释放
    QLabel* progressText;          // 透明标签_取号_状态提示
    ui::ReportView* numbers;           // 超级列表框_取码_列表框
    QPlainTextEdit* smsLog;        // 编辑框_短信记录

    // The seven controls an acquisition or list action disables, in their order.
    static const QStringList& actionControls();
};

}  // namespace receive
