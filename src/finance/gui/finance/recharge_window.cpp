#include "finance/recharge_window.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/link_label.h"
#include "ui/widgets.h"

namespace finance {

QStringList RechargeWindow::shopLinkNames() {
    return {QStringLiteral("透明标签_卡密充值说明1"), QStringLiteral("透明标签_卡密充值说明2"),
            QStringLiteral("透明标签_卡密充值说明7")};
}

RechargeWindow::RechargeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RechargeWindow"));
    setWindowTitle(QStringLiteral("充值界面"));
    setModal(true);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("高级选择夹1"));
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("卡密充值"));

    auto* grid = new QGridLayout(page);
    const QStringList captionNames{QStringLiteral("透明标签2"), QStringLiteral("透明标签4"),
                                   QStringLiteral("透明标签6")};
    const QStringList hintNames{QStringLiteral("透明标签_卡密充值说明4"),
                                QStringLiteral("透明标签_卡密充值说明5"),
                                QStringLiteral("透明标签_卡密充值说明6")};
    const QStringList linkNames = shopLinkNames();
    for (int i = 0; i < 3; ++i) {
        auto* link = new ui::LinkLabel(linkNames[i], QString(), page);
        link->setAccessibleName(QStringLiteral("购卡地址%1").arg(i + 1));
        shopLinks.append(link);
        grid->addWidget(ui::makeLabel(captionNames[i], QStringLiteral("购卡地址："), page, link), i * 2, 0);
        grid->addWidget(link, i * 2, 1, 1, 2);
        grid->addWidget(
            ui::makeLabel(hintNames[i], QStringLiteral("【网站购完卡密以后，回到这个界面充值】"), page),
            i * 2 + 1, 1, 1, 2);
    }
    cardCode = ui::makeEdit(QStringLiteral("编辑框_卡密充值"), page);
    // The card-code alphabet, plus the spaces and tabs a pasted code often carries (cleaned away before
    // the checks).
    cardCode->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z._\\- \t\\x{3000}]*")), cardCode));
    rechargeButton = ui::makeButton(QStringLiteral("按钮_卡密充值"), QStringLiteral("确认充值"), page);
    grid->addWidget(ui::makeLabel(QStringLiteral("透明标签3"), QStringLiteral("卡密充值："), page, cardCode), 6,
                    0);
    grid->addWidget(cardCode, 6, 1);
    grid->addWidget(rechargeButton, 6, 2);
    help = ui::makeLabel(QStringLiteral("透明标签_说明"),
                     QStringLiteral("1、订单号不能充值，卡密才可以充值。看下面↓↓↓\n\n"
                                    "2、可以用购买时候填写的联系方式去发卡平台查询购买的卡密。\n\n"
                                    "3、可以用订单号去发卡平台查询购买的卡密。\n\n"
                                    "4、卡密的面额比如1元的卡密，那就是1带头，10元的卡密就是10带头\n\n"
                                    "5、如果忘记了订单号和购买时填写的联系方式，通常可以通过查询微\n"
                                    "   信或支付宝的付款账单记录来找回订单号。\n\n"),
                     page);
    help->setWordWrap(true);
    grid->addWidget(help, 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* root = new QVBoxLayout(this);
    root->addWidget(tabs);
    resize(560, 460);
}

}  // namespace finance
