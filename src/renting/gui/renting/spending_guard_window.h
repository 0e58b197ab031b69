#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace renting {

// "消费保护": the limits that stop renting before the money runs away, each empty or 0 for none.
class SpendingGuardWindow : public QDialog {
    Q_OBJECT
public:
    explicit SpendingGuardWindow(QWidget* parent = nullptr);

    QLineEdit* dailyRentals;       // 编辑框_消费保护_每日取号
    QLineEdit* consecutiveMisses;  // 编辑框_消费保护_连续未回码
    QLineEdit* balanceFloor;       // 编辑框_消费保护_余额下限
    QPushButton* save;             // 按钮_消费保护_保存
};

}  // namespace renting
