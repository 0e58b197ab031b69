#include "account/login_window.h"

#include <QCheckBox>
#include <QColor>
#include <QPalette>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/link_label.h"
#include "ui/widgets.h"
#include "ui/window_accessibility.h"

namespace account {
namespace {
QLabel* caption(const QString& objectName, const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}
}  // namespace

LoginWindow::LoginWindow(QWidget* parent) : QWidget(parent) {
    ui::exposePlainWindowsAsWindows();
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowTitle(QStringLiteral("【】-用户端"));
    setAttribute(Qt::WA_DeleteOnClose);

    userNameEdit = new QLineEdit(this);
    userNameEdit->setObjectName(QStringLiteral("编辑框_登录用户名"));
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("编辑框_登录密码"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    lineCombo = new QComboBox(this);
    lineCombo->setObjectName(QStringLiteral("组合框1"));

    loginButton = new QPushButton(QStringLiteral("登录(Enter)"), this);
    loginButton->setObjectName(QStringLiteral("按钮_登录"));
    loginButton->setDefault(true);
    agreementBox = new QCheckBox(QStringLiteral("已阅读并同意"), this);
    agreementBox->setObjectName(QStringLiteral("选择框_我已经阅读并同意"));
    // Named after the product once the start-up knows it.
    agreementLink = new ui::LinkLabel(QStringLiteral("透明标签3"), QStringLiteral("用户协议"), this);
    registerButton = new QPushButton(QStringLiteral("注册账号"), this);
    registerButton->setObjectName(QStringLiteral("按钮_注册账号"));
    registerLink = new ui::LinkLabel(QStringLiteral("透明标签4"), QStringLiteral("注册账号"), this);
    webVersionLink = new ui::LinkLabel(QStringLiteral("透明标签_网页版"), QStringLiteral("网页版"), this);
    startupStatus = new QLabel(this);
    startupStatus->setObjectName(QStringLiteral("标签_启动状态"));
    QPalette grey = startupStatus->palette();
    grey.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    startupStatus->setPalette(grey);
    retryButton = new QPushButton(QStringLiteral("重试"), this);
    retryButton->setObjectName(QStringLiteral("按钮_重试"));
    retryButton->hide();
    keyringNotice = new QLabel(this);
    keyringNotice->setObjectName(QStringLiteral("标签_钥匙环"));
    keyringNotice->setWordWrap(true);
    keyringNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    keyringNotice->hide();

    housekeepingTimer = new QTimer(this);
    housekeepingTimer->setObjectName(QStringLiteral("时钟1"));

    auto* form = new QGridLayout;
    form->addWidget(caption(QStringLiteral("透明标签1"), QStringLiteral("账号："), userNameEdit, this), 0, 0);
    form->addWidget(userNameEdit, 0, 1);
    form->addWidget(caption(QStringLiteral("透明标签2"), QStringLiteral("密码："), passwordEdit, this), 1, 0);
    form->addWidget(passwordEdit, 1, 1);
    form->addWidget(caption(QStringLiteral("透明标签5"), QStringLiteral("线路："), lineCombo, this), 2, 0);
    form->addWidget(lineCombo, 2, 1);

    auto* agreementRow = new QHBoxLayout;
    agreementRow->addWidget(agreementBox);
    agreementRow->addWidget(agreementLink);
    agreementRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(loginButton);
    buttons->addWidget(registerButton);
    buttons->addWidget(retryButton);

    auto* links = new QHBoxLayout;
    links->addWidget(registerLink);
    links->addStretch();
    links->addWidget(webVersionLink);

    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(agreementRow);
    root->addLayout(buttons);
    root->addLayout(links);
    root->addWidget(keyringNotice);
    root->addWidget(startupStatus);
    resize(360, 240);
    // Tab follows the reading order: the agreement box before the login button.
    ui::orderTabsAsLaidOut(this);
    ui::keepOnOneLine(userNameEdit);
    ui::keepOnOneLine(passwordEdit);
}

void LoginWindow::keyPressEvent(QKeyEvent* event) {
    // Enter logs in from the boxes, the line choice and the agreement box; a focused button or link
    // other than the login button keeps Enter for itself.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* focused = focusWidget();
    const bool otherButton = focused && focused != agreementBox && focused != loginButton &&
                             (qobject_cast<QAbstractButton*>(focused) || qobject_cast<ui::LinkLabel*>(focused));
    if (enter && retryButton->isVisible()) {
        retryButton->click();
        event->accept();
        return;
    }
    if (enter && !otherButton) {
        if (loginButton->isEnabled()) loginButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LoginWindow::setStartupBusy(const QString& status) {
    const bool busy = !status.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(userNameEdit), static_cast<QWidget*>(passwordEdit),
                       static_cast<QWidget*>(loginButton), static_cast<QWidget*>(agreementBox),
                       static_cast<QWidget*>(agreementLink), static_cast<QWidget*>(lineCombo),
                       static_cast<QWidget*>(registerButton), static_cast<QWidget*>(registerLink),
                       static_cast<QWidget*>(webVersionLink)})
        w->setEnabled(!busy);
    startupStatus->setText(status);
    startupStatus->setVisible(busy);
    retryButton->hide();
}

void LoginWindow::setStartupFailed(const QString& status) {
    setStartupBusy(status);
    retryButton->show();
    retryButton->setDefault(true);
    retryButton->setFocus(Qt::OtherFocusReason);
}

void LoginWindow::closeEvent(QCloseEvent* event) {
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

}  // namespace account
