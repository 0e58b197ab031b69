#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace finance {

// " 积分提现": the platform's automatic conversion switch and a withdrawal of points.
class WithdrawWindow : public QDialog {
    Q_OBJECT
public:
    explicit WithdrawWindow(QWidget* parent = nullptr);

    QCheckBox* autoConvert;  // 选择框_自动提款
    QCheckBox* urgent;       // 选择框_加急处理
    QLineEdit* amount;       // 编辑框4
    QPushButton* submit;     // 按钮5
};

}  // namespace finance
