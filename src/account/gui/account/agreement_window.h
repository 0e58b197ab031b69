#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace account {

class AgreementWindow : public QDialog {
    Q_OBJECT
public:
    explicit AgreementWindow(QWidget* parent = nullptr);
    static QString agreementText();

    QPlainTextEdit* text;       // 编辑框1
    QPushButton* acceptButton;  // 按钮_我已阅读并同意此协议
};

}  // namespace account
