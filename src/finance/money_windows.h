#pragma once

#include <QObject>
#include <functional>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"

class QWidget;

namespace ui {
class InviteLinkWindow;
class RechargeWindow;
class WithdrawWindow;
}  // namespace ui

namespace finance {

// RechargeWindow's behaviour: the shop links fill in when the shop file arrives; a click opens a link's
// web address; the recharge button cleans, checks and sends the card code.
class Recharge : public QObject {
    Q_OBJECT
public:
    Recharge(ui::RechargeWindow* window, kernel::PlatformAccess access);
    void recharge();

private:
    ui::RechargeWindow* window_;
    kernel::PlatformAccess access_;
    kernel::Tasks tasks_{this};
};

// WithdrawWindow's behaviour: the auto-conversion switch mirrors the platform's state at opening and the
// user's last choice; an accepted withdrawal reports `accepted` (the withdrawal records reload) and closes
// the window.
class Withdraw : public QObject {
    Q_OBJECT
public:
    Withdraw(ui::WithdrawWindow* window, kernel::PlatformAccess access, std::function<void()> accepted);
    void toggleAutoConversion(bool on);
    void withdraw();

private:
    void showAutoConversion(bool on);
    ui::WithdrawWindow* window_;
    kernel::PlatformAccess access_;
    std::function<void()> accepted_;
    kernel::Tasks tasks_{this};
};

// InviteLinkWindow's behaviour: the link is fetched at opening and on refresh, and copied as shown.
class InviteLink : public QObject {
    Q_OBJECT
public:
    InviteLink(ui::InviteLinkWindow* window, kernel::PlatformAccess access);
    void refresh();
    void copy();

private:
    ui::InviteLinkWindow* window_;
    kernel::PlatformAccess access_;
    kernel::Tasks tasks_{this};
};

// Each opens its window modally and returns when it is closed.
void openRecharge(QWidget* parent, const kernel::PlatformAccess& access);
void openWithdraw(QWidget* parent, const kernel::PlatformAccess& access, std::function<void()> accepted);
void openInviteLink(QWidget* parent, const kernel::PlatformAccess& access);

}  // namespace finance
