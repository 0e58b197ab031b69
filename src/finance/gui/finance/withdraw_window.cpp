#include "finance/withdraw_window.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>

#include "ui/widgets.h"

namespace finance {

WithdrawWindow::WithdrawWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WithdrawWindow"));
    setWindowTitle(QStringLiteral(" 积分提现"));
    setModal(true);
    autoConvert = ui::makeCheck(QStringLiteral("选择框_自动提款"), QStringLiteral("满50自动转换"), this);
    urgent = ui::makeCheck(QStringLiteral("选择框_加急处理"), QStringLiteral("加急处理"), this);
    amount = ui::makeEdit(QStringLiteral("编辑框4"), this);
    // Whole points only: the amount goes into the request as typed.
    amount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), amount));
    submit = ui::makeButton(QStringLiteral("按钮5"), QStringLiteral("确定"), this);
    QLabel* rules =
        ui::makeLabel(QStringLiteral("透明标签35"),
                  QStringLiteral("1：申请提现20积分起。\n\n2：申请提现24小时内到账。\n\n"
                                 "3：本页面提现是开发者/邀请余额提现。\n\n"
                                 "4：申请提现只支持10的倍数，如20、30、非10的倍数一律驱回。【谢谢配合】\n\n"),
                  this);
    rules->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(autoConvert, 0, 0, 1, 2);
    grid->addWidget(urgent, 0, 2);
    grid->addWidget(ui::makeLabel(QStringLiteral("透明标签29"), QStringLiteral("积分提现："), this, amount), 1,
                    0);
    grid->addWidget(amount, 1, 1);
    grid->addWidget(submit, 1, 2);
    grid->addWidget(rules, 2, 0, 1, 3);
    resize(420, 300);
}

}  // namespace finance
