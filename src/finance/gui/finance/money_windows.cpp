#include "finance/money_windows.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <memory>

#include "finance/invite_wire.h"
#include "finance/recharge_wire.h"
#include "finance/withdraw_wire.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "ui/form_request.h"
#include "finance/invite_link_window.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "ui/message_box.h"
#include "ui/modal.h"
#include "finance/recharge_window.h"
#include "ui/unanswered_request.h"
#include "finance/withdraw_window.h"

namespace finance {
namespace {
QSet<QString>& unknownOutcomes() {
    static QSet<QString> keys;  // GUI thread only
    return keys;
}

QString outcomeKey(MoneyRequest kind, const QString& user) {
    return QString::number(int(kind)) + QLatin1Char('|') + user;
}

void markOutcome(MoneyRequest kind, const QString& user, bool unknown) {
    if (unknown)
        unknownOutcomes().insert(outcomeKey(kind, user));
    else
        unknownOutcomes().remove(outcomeKey(kind, user));
}

ui::UnansweredRequest unansweredRequest(MoneyRequest kind) {
    return kind == MoneyRequest::Withdrawal
               ? ui::UnansweredRequest{QStringLiteral("提现"), QStringLiteral("提现记录")}
               : ui::UnansweredRequest{QStringLiteral("充值"), QStringLiteral("充值记录")};
}

// Asked before a request of `kind` is sent while the last one's outcome is unknown. True: send it.
bool confirmSendingAgain(MoneyRequest kind, const QString& user, const std::function<void()>& showRecords) {
    if (!moneyOutcomeUnknown(kind, user)) return true;
    if (!ui::confirmSendingAgain(unansweredRequest(kind), showRecords)) return false;
    markOutcome(kind, user, false);
    return true;
}

// Told when a request of `kind` got no answer: the platform may have carried it out. True when the user
// chose to look at the records.
bool reportUnknownOutcome(MoneyRequest kind, const QString& user, const QString& why,
                          const std::function<void()>& showRecords) {
    markOutcome(kind, user, true);
    return ui::reportUnanswered(unansweredRequest(kind), why, showRecords);
}

// One money request: the platform's answer, or why none came. `unknown` is set when the request may have
// reached the platform (it was sent, or the connection broke or timed out) without an answer coming back;
// a host that could not be found or refused the connection never got it. A recharge that never left
// gives "" (its message of its own), a withdrawal the reason.
kernel::Work<QString> moneyExchange(QString url, std::shared_ptr<bool> unknown, bool reasonWhenUnsent) {
    const net::TextAnswer answer = co_await net::getAnswer(url);
    if (answer.answered) co_return answer.text;
    *unknown = ui::mayHaveReachedPlatform(answer);
    co_return (*unknown || reasonWhenUnsent) ? net::answerForUser(answer) : QString();
}

}  // namespace

bool moneyOutcomeUnknown(MoneyRequest kind, const QString& user) {
    return unknownOutcomes().contains(outcomeKey(kind, user));
}

void forgetUnknownMoneyOutcomes() {
    unknownOutcomes().clear();
}

Recharge::Recharge(finance::RechargeWindow* window, kernel::PlatformAccess access,
                   std::function<void()> showRecords)
    : QObject(window), window_(window), access_(std::move(access)), showRecords_(std::move(showRecords)) {
    for (ui::LinkLabel* link : window_->shopLinks)
        connect(link, &ui::LinkLabel::clicked, this,
                [link] { ui::openWebLink(shopLinkTarget(link->text())); });
    connect(window_->rechargeButton, &QPushButton::clicked, this, &Recharge::recharge);
    QPointer<finance::RechargeWindow> w(window_);
    ui::exchangeOffGui(tasks_, window_, finance::RechargeWindow::shopLinkNames(),
                       net::getUtf8Text(access_.webUrl(QStringLiteral("/1/goukadizhi_xinban.txt"))),
                       [w](const QString& file) {
                           const QStringList captions = shopLinkCaptions(file);
                           for (int i = 0; i < captions.size(); ++i) {
                               const QString caption = net::shownText(captions[i]);
                               w->shopLinks[i]->setText(caption);
                               w->shopLinks[i]->setAccessibleName(caption);
                           }
                           return true;
                       });
}

void Recharge::recharge() {
    QPointer<finance::RechargeWindow> w(window_);
    auto dashed = std::make_shared<bool>(false);
    auto unanswered = std::make_shared<bool>(false);
    const QString user = access_.userName;
    ui::submitForm(
        ui::lastingTasks(), w->rechargeButton,
        [&] {
            const QString code = cleanCardCode(w->cardCode->text());
            w->cardCode->setText(code);
            if (const auto refusal = checkCardCode(code))
                return ui::FormStep::refuse(*refusal, ui::MsgIcon::None);
            const std::optional<QString> url = rechargeUrl(access_, cardCodeToSend(code));
            if (!url) return ui::FormStep::refuse(QStringLiteral("订单号/卡密不能为空！"), ui::MsgIcon::None);
            if (!confirmSendingAgain(MoneyRequest::Recharge, user, showRecords_)) {
                if (showRecords_) w->reject();  // out of the way of the records
                return ui::FormStep::drop();
            }
            *dashed = code.contains(QLatin1Char('-'));
            // An empty reply has a message of its own here.
            return ui::FormStep::send(moneyExchange(*url, unanswered, false));
        },
        [w, dashed, unanswered, user, showRecords = showRecords_](const QString& answer) {
            if (*unanswered) {
                const bool toRecords =
                    reportUnknownOutcome(MoneyRequest::Recharge, user, answer, showRecords);
                if (toRecords && w && showRecords) w->reject();
                return true;
            }
            const Notice notice = rechargeNotice(answer, *dashed);
            if (notice.fromPlatform)
                ui::showReply(notice.text);
            else
                ui::showMessage(notice.text, notice.question ? ui::MsgIcon::Question : ui::MsgIcon::None);
            return true;
        },
        ui::OnClose::RunToAnswer);
}

Withdraw::Withdraw(finance::WithdrawWindow* window, kernel::PlatformAccess access, std::function<void()> accepted,
                   std::function<void()> showRecords)
    : QObject(window),
      window_(window),
      access_(std::move(access)),
      accepted_(std::move(accepted)),
      showRecords_(std::move(showRecords)) {
    connect(window_->autoConvert, &QCheckBox::clicked, this, &Withdraw::toggleAutoConversion);
    connect(window_->submit, &QPushButton::clicked, this, &Withdraw::withdraw);
    QPointer<finance::WithdrawWindow> w(window_);
    ui::exchangeOffGui(tasks_, window_,
                       {w->autoConvert->objectName(), w->amount->objectName(), w->submit->objectName(),
                        w->urgent->objectName()},
                       net::getText(autoConversionStateUrl(access_)), [this, w](const QString& answer) {
                           w->autoConvert->setEnabled(true);
                           showAutoConversion(autoConversionOn(answer));
                           return false;  // the state decides which controls come back
                       });
}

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
                           return true;
                       });
}

void Withdraw::withdraw() {
    QPointer<finance::WithdrawWindow> w(window_);
    auto unanswered = std::make_shared<bool>(false);
    const QString user = access_.userName;
    ui::submitForm(
        ui::lastingTasks(), w->submit,
        [&] {
            const QString amount = w->amount->text();
            if (const auto refusal = checkWithdrawal(amount)) return ui::FormStep::refuse(*refusal);
            const std::optional<QString> url = withdrawalUrl(access_, amount, w->urgent->isChecked());
            if (!url) return ui::FormStep::refuse(QStringLiteral("提现积分只能填写数字，如20、30"));
            if (!confirmSendingAgain(MoneyRequest::Withdrawal, user, showRecords_)) {
                if (showRecords_) w->reject();  // out of the way of the records
                return ui::FormStep::drop();
            }
            return ui::FormStep::send(moneyExchange(*url, unanswered, true));
        },
        [w, unanswered, user, accepted = accepted_, showRecords = showRecords_](const QString& answer) {
            if (*unanswered) {
                if (reportUnknownOutcome(MoneyRequest::Withdrawal, user, answer, showRecords) && w &&
                    showRecords)
                    w->reject();
                return true;
            }
            ui::showReply(answer);
            if (!withdrawalAccepted(answer)) return true;
            // The records reload even when the window was closed meanwhile.
            if (accepted) accepted();
            if (!w) return true;
            w->submit->setEnabled(true);
            w->accept();
            return false;
        },
        ui::OnClose::RunToAnswer);
}

InviteLink::InviteLink(finance::InviteLinkWindow* window, kernel::PlatformAccess access)
    : QObject(window), window_(window), access_(std::move(access)) {
    connect(window_->refreshButton, &QPushButton::clicked, this, &InviteLink::refresh);
    connect(window_->copyButton, &QPushButton::clicked, this, &InviteLink::copy);
    refresh();
}

void InviteLink::refresh() {
    QPointer<finance::InviteLinkWindow> w(window_);
    w->link->clear();
    ui::exchangeOffGui(tasks_, window_, {w->refreshButton->objectName()},
                       net::getUtf8Text(access_.webUrl(QStringLiteral("/1/yaoqinglianjie.txt"))),
                       [w, user = access_.userName](const QString& file) {
                           w->link->setText(inviteLink(file, user));
                           return true;
                       });
}

void InviteLink::copy() {
    QGuiApplication::clipboard()->setText(window_->link->text());
}

void openRecharge(QWidget* parent, const kernel::PlatformAccess& access, std::function<void()> showRecords) {
    ui::openModal<finance::RechargeWindow, Recharge>(parent, access, std::move(showRecords));
}

void openWithdraw(QWidget* parent, const kernel::PlatformAccess& access, std::function<void()> accepted,
                  std::function<void()> showRecords) {
    // The withdrawal may end after its window: its report goes to the parent only while that exists.
    std::function<void()> guarded;
    if (accepted)
        guarded = [owner = QPointer<QWidget>(parent), accepted = std::move(accepted)] {
            if (owner) accepted();
        };
    ui::openModal<finance::WithdrawWindow, Withdraw>(parent, access, std::move(guarded), std::move(showRecords));
}

void openInviteLink(QWidget* parent, const kernel::PlatformAccess& access) {
    ui::openModal<finance::InviteLinkWindow, InviteLink>(parent, access);
}

}  // namespace finance
