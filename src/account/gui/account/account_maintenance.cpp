#include "account/account_maintenance.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "account/registration_wire.h"
#include "net/text_routines.h"
#include "account/change_password_window.h"
#include "ui/form_request.h"
#include "ui/message_box.h"
#include "ui/modal.h"
#include "account/personal_info_window.h"
#include "account/security_settings_window.h"

namespace account {
namespace {
void showCurrentQuestion(QComboBox* combo, const QString& question) {
    combo->clear();
    combo->addItem(question);
    combo->setCurrentIndex(0);
}

QString trimmed(const QLineEdit* edit) {
    return net::trimSpaces(edit->text());
}

// The common read of the three windows: a refusal, or the request of the checked form. The builder
// refuses on its own what could bend its request; its checks have said why by then.
ui::FormStep step(const std::optional<QString>& refusal, const std::optional<QString>& url) {
    if (refusal) return ui::FormStep::refuse(*refusal);
    if (!url) return ui::FormStep::refuse(QStringLiteral("输入的内容无法原样发送"));
    return ui::FormStep::fetch(*url);
}

}  // namespace

ChangePassword::ChangePassword(account::ChangePasswordWindow* window, kernel::PlatformAccess access,
                               const Profile& profile, PasswordChanged changed)
    : QObject(window), window_(window), access_(std::move(access)), changed_(std::move(changed)) {
    showCurrentQuestion(window_->question, profile.securityQuestion);
    window_->answer->setFocus();
    connect(window_->save, &QPushButton::clicked, this, &ChangePassword::save);
}

void ChangePassword::save() {
    QPointer<account::ChangePasswordWindow> w(window_);
    auto newPassword = std::make_shared<QString>();
    ui::submitForm(
        tasks_, w->save,
        [&] {
            const PasswordChange form{trimmed(w->answer), trimmed(w->newPassword), trimmed(w->confirmation)};
            *newPassword = form.newPassword;
            return step(checkPasswordChange(form), passwordChangeUrl(access_, form));
        },
        [w, newPassword, changed = changed_](const QString& answer) {
            if (!changeSucceeded(answer)) {
                ui::showReply(answer);
                return true;
            }
            // Every request made with the old password would now be refused: the window closes and the
            // caller logs in again with the new one. A second change is not offered meanwhile.
            ui::showMessage(QStringLiteral("修改成功，请重新登录。否则软件不能正常使用！"),
                            ui::MsgIcon::Question);
            if (changed) changed(*newPassword);
            if (w) w->close();
            return false;
        });
}

PersonalInfo::PersonalInfo(account::PersonalInfoWindow* window, kernel::PlatformAccess access,
                           const Profile& profile, ProfileChanged changed)
    : QObject(window), window_(window), access_(std::move(access)), changed_(std::move(changed)) {
    showCurrentQuestion(window_->question, profile.securityQuestion);
    window_->qq->setText(profile.contactQq);
    window_->realName->setText(profile.realName);
    window_->alipay->setText(profile.alipayAccount);
    window_->answer->setFocus();
    connect(window_->save, &QPushButton::clicked, this, &PersonalInfo::save);
}

void PersonalInfo::save() {
    QPointer<account::PersonalInfoWindow> w(window_);
    auto form = std::make_shared<PersonalInfoChange>();
    ui::submitForm(
        tasks_, w->save,
        [&] {
            *form = {trimmed(w->answer), trimmed(w->qq), trimmed(w->realName), trimmed(w->alipay)};
            return step(checkPersonalInfoChange(*form), personalInfoChangeUrl(access_, *form));
        },
        [w, form, changed = changed_](const QString& answer) {
            if (changeSucceeded(answer)) {
                w->answer->clear();
                if (changed) {
                    changed(ProfileField::ContactQq, form->qq);
                    changed(ProfileField::RealName, form->realName);
                    changed(ProfileField::AlipayAccount, form->alipayAccount);
                }
            }
            ui::showReply(answer);
            return true;
        });
}

SecuritySettings::SecuritySettings(account::SecuritySettingsWindow* window, kernel::PlatformAccess access,
                                   const Profile& profile, ProfileChanged changed)
    : QObject(window), window_(window), access_(std::move(access)), changed_(std::move(changed)) {
    window_->newQuestion->addItems(securityQuestions());
    showCurrentQuestion(window_->oldQuestion, profile.securityQuestion);
    window_->oldAnswer->setFocus();
    connect(window_->save, &QPushButton::clicked, this, &SecuritySettings::save);
}

void SecuritySettings::save() {
    QPointer<account::SecuritySettingsWindow> w(window_);
    auto form = std::make_shared<SecurityChange>();
    ui::submitForm(
        tasks_, w->save,
        [&] {
            *form = {trimmed(w->oldAnswer), w->newQuestion->currentText(), trimmed(w->newAnswer)};
            return step(checkSecurityChange(*form), securityChangeUrl(access_, *form));
        },
        [w, form, changed = changed_](const QString& answer) {
            if (changeSucceeded(answer)) {
                if (changed) changed(ProfileField::SecurityQuestion, form->newQuestion);
                showCurrentQuestion(w->oldQuestion, form->newQuestion);
                w->oldAnswer->clear();
                w->newQuestion->setCurrentIndex(0);
                w->newAnswer->clear();
            }
            ui::showReply(answer);
            return true;
        });
}

void openChangePassword(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile,
                        PasswordChanged changed) {
    ui::openModal<account::ChangePasswordWindow, ChangePassword>(parent, access, profile, std::move(changed));
}

void openPersonalInfo(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile,
                      ProfileChanged changed) {
    ui::openModal<account::PersonalInfoWindow, PersonalInfo>(parent, access, profile, std::move(changed));
}

void openSecuritySettings(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile,
                          ProfileChanged changed) {
    ui::openModal<account::SecuritySettingsWindow, SecuritySettings>(parent, access, profile, std::move(changed));
}

}  // namespace account
