#include "finance/invite_link_window.h"

#include <QGridLayout>

#include "ui/widgets.h"

namespace finance {

InviteLinkWindow::InviteLinkWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InviteLinkWindow"));
    setWindowTitle(QStringLiteral("邀请链接 | 邀请别人可永久获的对方消费的10%作为奖励"));
    setModal(true);
    link = ui::makeEdit(QStringLiteral("编辑框_邀请链接"), this);
    refreshButton = ui::makeButton(QStringLiteral("按钮_刷新邀请链接"), QStringLiteral("刷新邀请链接"), this);
    copyButton = ui::makeButton(QStringLiteral("按钮_复制邀请链接"), QStringLiteral("复制邀请链接"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::makeLabel(QStringLiteral("透明标签1"), QStringLiteral("邀请链接："), this, link), 0, 0);
    grid->addWidget(link, 0, 1, 1, 2);
    grid->addWidget(refreshButton, 1, 1);
    grid->addWidget(copyButton, 1, 2);
    resize(520, 120);
}

}  // namespace finance
