#pragma once

#include <QList>
#include <QWidget>

#include "ui/report_list.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace receive {

// What the channel-2 and channel-3 panels share: the project search, the filters, renting, the number
// list and the SMS log. Control names end in the channel's suffix ("_qudao", "_qudao1").
class Channel23Panel : public QWidget {
    Q_OBJECT
public:
    QLineEdit* searchBox;          // 编辑框_搜索项目<suffix>
    QPushButton* searchButton;     // 按钮_qudao_搜索项目 / 按钮_qudao_搜索项目1
    QComboBox* projects;           // 组合框_搜索项目<suffix>
    QComboBox* operatorCombo;      // 组合框_运营商<suffix>
    QComboBox* regionCombo;        // 组合框_地区<suffix>
    QComboBox* cardCombo;          // 组合框_卡型<suffix>
    QListWidget* segments;         // 选择列表框<suffix>
    QCheckBox* multipleReceive;    // 选择框_多次接收<suffix>
    QLineEdit* count;              // 编辑框_取号_获取数量<suffix>
    QLineEdit* specifiedNumber;    // 编辑框_取号_指定<suffix>
    QPushButton* acquireButton;    // 按钮_获取收短信号码<suffix>
    QPushButton* specifiedButton;  // 按钮_取号_指定<suffix>
    QPushButton* blacklistAll;     // 按钮_取号_全部加黑<suffix>
    QPushButton* releaseAll;       // 按钮_取号全部释放<suffix>
    QLabel* banner;                // 透明标签_用户端横幅公告<suffix>
    ui::ReportView* numbers;           // 超级列表框_取码_列表框<suffix>
    QPlainTextEdit* smsLog;        // 编辑框_短信记录<suffix>

    // The ticked segments in list order.
    QStringList tickedSegments() const;

protected:
    struct Texts {
        QString panelName;
        QString suffix;
        QString searchButtonName;
        QString searchCaption;
        QString banner;
    };
    Channel23Panel(const Texts& texts, QWidget* parent);
    // Lays the controls out: `searchExtras` close the search row, `extraRow` follows it.
    void arrange(const QList<QWidget*>& searchExtras = {}, QHBoxLayout* extraRow = nullptr);
    // A label named "标签_" + role + suffix, the buddy's caption for screen readers.
    QLabel* label(const QString& role, const QString& caption, QWidget* buddy);
    QString named(const QString& base) const { return base + suffix_; }

private:
    QString suffix_;
};

}  // namespace receive
