#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class LinkLabel;
}  // namespace ui

namespace finance {


// "充值界面": where to buy card codes, the code box and the recharge button, with the help text.
class RechargeWindow : public QDialog {
    Q_OBJECT
public:
    explicit RechargeWindow(QWidget* parent = nullptr);

    QTabWidget* tabs;  // 高级选择夹1
    QList<ui::LinkLabel*> shopLinks;  // 透明标签_卡密充值说明1, 透明标签_卡密充值说明2, 透明标签_卡密充值说明7
    QLineEdit* cardCode;          // 编辑框_卡密充值
    QPushButton* rechargeButton;  // 按钮_卡密充值
    QLabel* help;                 // 透明标签_说明

    static QStringList shopLinkNames();
};

}  // namespace finance
