#include "finance/money_windows.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "finance/invite_rules.h"
#include "finance/recharge_rules.h"
#include "finance/withdraw_rules.h"
#include "net/http_request.h"
#include "ui/form_request.h"
#include "ui/invite_link_window.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "ui/message_box.h"
#include "ui/modal.h"
#include "ui/recharge_window.h"
#include "ui/withdraw_window.h"

namespace finance {
Recharge::Recharge(ui::RechargeWindow* window, kernel::PlatformAccess access)
    : QObject(window), window_(window), access_(std::move(access)) {
    for (ui::LinkLabel* link : window_->shopLinks)
        connect(link, &ui::LinkLabel::clicked, this,
                [link] { ui::openWebLink(shopLinkTarget(link->text())); });
    connect(window_->rechargeButton, &QPushButton::clicked, this, &Recharge::recharge);
    QPointer<ui::RechargeWindow> w(window_);
    ui::exchangeOffGui(tasks_, window_, ui::RechargeWindow::shopLinkNames(),
                       net::getUtf8Text(access_.webUrl(QStringLiteral("/1/goukadizhi_xinban.txt"))),
                       [w](const QString& file) {
                           const QStringList captions = shopLinkCaptions(file);
                           for (int i = 0; i < captions.size(); ++i) {
                               w->shopLinks[i]->setText(captions[i]);
                               w->shopLinks[i]->setAccessibleName(captions[i]);
                           }
                           return true;
                       });
}

void Recharge::recharge() {
    ui::RechargeWindow* w = window_;
    auto dashed = std::make_shared<bool>(false);
    ui::submitForm(
        tasks_, w->rechargeButton,
        [&] {
            const QString code = cleanCardCode(w->cardCode->text());
            w->cardCode->setText(code);
            if (const auto refusal = checkCardCode(code))
                return ui::FormStep::refuse(*refusal, ui::MsgIcon::None);
            *dashed = code.contains(QLatin1Char('-'));
            // An empty reply has a message of its own here.
            return ui::FormStep::send(net::getText(rechargeUrl(access_, cardCodeToSend(code))));
        },
        [dashed](const QString& answer) {
            const Notice notice = rechargeNotice(answer, *dashed);
            ui::showMessage(notice.text, notice.question ? ui::MsgIcon::Question : ui::MsgIcon::None);
            return true;
        });
}

Withdraw::Withdraw(ui::WithdrawWindow* window, kernel::PlatformAccess access, std::function<void()> accepted)
    : QObject(window), window_(window), access_(std::move(access)), accepted_(std::move(accepted)) {
    connect(window_->autoConvert, &QCheckBox::clicked, this, &Withdraw::toggleAutoConversion);
    connect(window_->submit, &QPushButton::clicked, this, &Withdraw::withdraw);
    QPointer<ui::WithdrawWindow> w(window_);
    ui::exchangeOffGui(tasks_, window_,
                       {w->autoConvert->objectName(), w->amount->objectName(), w->submit->objectName(),
                        w->urgent->objectName()},
                       net::getText(autoConversionStateUrl(access_)), [this, w](const QString& answer) {
                           w->autoConvert->setEnabled(true);
                           showAutoConversion(autoConversionOn(answer));
                           return false;  // the state decides which controls come back
                       });
}

// Automatic conversion and a withdrawal by hand exclude each other: while it is on, the amount,
// the submit button and the urgent option are disabled.
void Withdraw::showAutoConversion(bool on) {
    window_->autoConvert->setChecked(on);
    for (QWidget* control : {static_cast<QWidget*>(window_->amount), static_cast<QWidget*>(window_->submit),
                             static_cast<QWidget*>(window_->urgent)})
        control->setEnabled(!on);
}

void Withdraw::toggleAutoConversion(bool on) {
    // The platform's answer is not read: the window follows the user's choice.
    ui::exchangeOffGui(tasks_, window_, {window_->autoConvert->objectName()},
                       net::getText(setAutoConversionUrl(access_, on)), [this, on](const QString&) {
                           showAutoConversion(on);
                           // True brings back the check box, the one control disabled for this
                           // request.
                           return true;
                       });
}

void Withdraw::withdraw() {
    QPointer<ui::WithdrawWindow> w(window_);
    ui::submitForm(
        tasks_, w->submit,
        [&] {
            const QString amount = w->amount->text();
            if (const auto refusal = checkWithdrawal(amount)) return ui::FormStep::refuse(*refusal);
            return ui::FormStep::fetch(withdrawalUrl(access_, amount, w->urgent->isChecked()));
        },
        [w, accepted = accepted_](const QString& answer) {
            ui::showMessage(answer, ui::MsgIcon::Question);
            if (!withdrawalAccepted(answer) || !w) return true;
            w->submit->setEnabled(true);
            if (accepted) accepted();
            w->accept();
            return false;
        });
}

InviteLink::InviteLink(ui::InviteLinkWindow* window, kernel::PlatformAccess access)
    : QObject(window), window_(window), access_(std::move(access)) {
    connect(window_->refreshButton, &QPushButton::clicked, this, &InviteLink::refresh);
    connect(window_->copyButton, &QPushButton::clicked, this, &InviteLink::copy);
    // The link is loaded on opening, without a click on the refresh button.
    refresh();
}

void InviteLink::refresh() {
    QPointer<ui::InviteLinkWindow> w(window_);
    // Emptied first, so a copy made during the download cannot pick up the old link.
    w->link->clear();
    ui::exchangeOffGui(tasks_, window_, {w->refreshButton->objectName()},
                       net::getUtf8Text(access_.webUrl(QStringLiteral("/1/yaoqinglianjie.txt"))),
                       [w, user = access_.userName](const QString& file) {
                           // A file without the expected marker gives an empty link, and the field
                           // stays blank.
                           w->link->setText(inviteLink(file, user));
                           return true;
                       });
}

void InviteLink::copy() {
    // No test for an empty field: copying before the link has arrived puts an empty text on the
    // clipboard.
    QGuiApplication::clipboard()->setText(window_->link->text());
}

void openRecharge(QWidget* parent, const kernel::PlatformAccess& access) {
    ui::openModal<ui::RechargeWindow, Recharge>(parent, access);
}

void openWithdraw(QWidget* parent, const kernel::PlatformAccess& access, std::function<void()> accepted) {
    ui::openModal<ui::WithdrawWindow, Withdraw>(parent, access, std::move(accepted));
}

void openInviteLink(QWidget* parent, const kernel::PlatformAccess& access) {
    ui::openModal<ui::InviteLinkWindow, InviteLink>(parent, access);
}

}  // namespace finance
