#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace finance {

// The invite link window: the user's personal invite link, refreshed and copied.
class InviteLinkWindow : public QDialog {
    Q_OBJECT
public:
    explicit InviteLinkWindow(QWidget* parent = nullptr);

    QLineEdit* link;             // 编辑框_邀请链接
    QPushButton* refreshButton;  // 按钮_刷新邀请链接
    QPushButton* copyButton;     // 按钮_复制邀请链接
};

}  // namespace finance
