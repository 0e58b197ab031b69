#include "renting/spending_guard_window.h"

#include "renting/spending_limits.h"
#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace renting {

SpendingGuardWindow::SpendingGuardWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SpendingGuardWindow"));
    setWindowTitle(QStringLiteral("消费保护"));
    setModal(true);
    dailyRentals = ui::makeEdit(QStringLiteral("编辑框_消费保护_每日取号"), this);
    consecutiveMisses = ui::makeEdit(QStringLiteral("编辑框_消费保护_连续未回码"), this);
    balanceFloor = ui::makeEdit(QStringLiteral("编辑框_消费保护_余额下限"), this);
    for (QLineEdit* edit : {dailyRentals, consecutiveMisses, balanceFloor})
        edit->setPlaceholderText(QStringLiteral("0或不填：不限制"));
    save = ui::makeButton(QStringLiteral("按钮_消费保护_保存"), QStringLiteral("确定"), this);
    save->setDefault(true);
    ui::layOutForm(this,
               {{renting::kDailyRentalsCaption, dailyRentals},
                {renting::kConsecutiveMissesCaption, consecutiveMisses},
                {renting::kBalanceFloorCaption, balanceFloor}},
               save);
    resize(420, height());
}

}  // namespace renting
