#include "account/registration.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "account/disk_identity.h"
#include "account/registration_wire.h"
#include "net/endpoints.h"
#include "net/http_request.h"
#include "ui/form_request.h"
#include "ui/message_box.h"
#include "ui/modal.h"
#include "account/register_window.h"

namespace account {
namespace {
// The disk is read in the workflow, as part of the exchange.
kernel::Work<QString> registerAccount(QString address, RegistrationForm form,
                                      std::function<QString()> diskSerial) {
    const std::optional<QString> url = registrationUrl(address, form, diskSerial());
    // The form was checked before; a form the builder still refuses gets the refusal of its checks.
    if (!url) co_return checkRegistration(form).value_or(QStringLiteral("输入的内容无法原样发送"));
    co_return co_await ui::fetchForUser(*url);
}
}  // namespace

Registration::Registration(account::RegisterWindow* window, kernel::PlatformAccess access, Registered registered,
                           std::function<QString()> diskSerial)
    : QObject(window),
      window_(window),
      access_(std::move(access)),
      registered_(std::move(registered)),
      diskSerial_(diskSerial ? std::move(diskSerial) : [] { return firstDiskSerial(); }) {
    window_->question->addItems(securityQuestions());
    connect(window_->submit, &QPushButton::clicked, this, &Registration::submit);
}

void Registration::submit() {
    account::RegisterWindow* w = window_;
    auto form = std::make_shared<RegistrationForm>();
    // The account may be created even when the window is closed meanwhile: the request runs to its answer,
    // which is shown and copied to the login window all the same.
    ui::submitForm(
        ui::lastingTasks(), w->submit,
        [&] {
            RegistrationForm& f = *form;
            f = withoutSpaces({w->userName->text(), w->password->text(), w->confirmation->text(),
                               w->question->currentText(), w->answer->text(), w->qq->text(),
                               w->realName->text(), w->alipay->text(), w->referrer->text()});
            for (const auto& [edit, text] : {std::pair{w->userName, f.userName},
                                             {w->password, f.password},
                                             {w->confirmation, f.confirmation},
                                             {w->answer, f.answer},
                                             {w->referrer, f.referrer},
                                             {w->qq, f.qq},
                                             {w->realName, f.realName},
                                             {w->alipay, f.alipayAccount}})
                edit->setText(text);
            if (const auto refusal = checkRegistration(f)) return ui::FormStep::refuse(*refusal);
            const QString address = access_.address(net::endpoint(net::Api::Register).service);
            return ui::FormStep::send(registerAccount(address, f, diskSerial_));
        },
        [w = QPointer<account::RegisterWindow>(w), form, registered = registered_](const QString& answer) {
            const bool created = registrationSucceeded(answer);
            if (created && registered) registered(form->userName, form->password);
            ui::showReply(answer);
            if (created && w) w->accept();
            return true;
        },
        ui::OnClose::RunToAnswer);
}

void openRegistration(QWidget* parent, const kernel::PlatformAccess& access, Registered registered) {
    ui::openModal<account::RegisterWindow, Registration>(parent, access, std::move(registered));
}

}  // namespace account
