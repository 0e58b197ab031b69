#include "account/agreement_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace account {

QString AgreementWindow::agreementText() {
    const QStringList paragraphs{
        QStringLiteral("1、使用前，你应知晓任何人都可以接收平台的电话号码并查看短信内容。"),
        QStringLiteral(
            "2、请不要用这些电话号码接收重要内容，他人可以用这些电话号码找回密码，注册时应注意个人信息！"),
        QStringLiteral("3、请不要将这些电话号码用于非法用途！由此造成的经济损失本平台概不负责！"),
        QStringLiteral(
            "4、请不要将这些电话号码用于银行、证券、保险、支付、借贷、诈骗、等其它违规违法等操作！"),
        QStringLiteral("5、平台的电话号码仅用于注册一些网站，防止被骚扰！"),
        QStringLiteral("6、平台的电话号码全部由第三方提供，请不要用这些电话号码注册或绑定重要资料，因为第三方"
                       "可能随时把电话号码停机或下线。"),
        QStringLiteral("7、在您使用本软件时即代表以上条款您已同意。"),
    };
    return paragraphs.join(QStringLiteral("\n\n"));
}

AgreementWindow::AgreementWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AgreementWindow"));
    setWindowTitle(QStringLiteral("平台用户协议"));
    text = new QPlainTextEdit(agreementText(), this);
    text->setObjectName(QStringLiteral("编辑框1"));
    text->setReadOnly(true);
    text->setAccessibleName(QStringLiteral("平台用户协议"));
    acceptButton = new QPushButton(QStringLiteral("我已阅读并同意此协议"), this);
    acceptButton->setObjectName(QStringLiteral("按钮_我已阅读并同意此协议"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(acceptButton);
    resize(520, 360);
}

}  // namespace account
