#pragma once

#include <QObject>
#include <functional>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"

class QWidget;

namespace finance {
class InviteLinkWindow;
class RechargeWindow;
class WithdrawWindow;
}  // namespace finance

namespace finance {

// A money request (recharge, withdrawal) runs to its answer even when its window is closed meanwhile, and
// its outcome is shown then. One whose answer did not arrive may have been carried out by the platform:
// the user is told so and offered the records (`showRecords`), and the next request of the same kind for
// the same user asks before it is sent again.
enum class MoneyRequest { Recharge, Withdrawal };
// True while a request of this kind for `user` got no answer and the user has not yet chosen to send
// again. GUI thread only.
bool moneyOutcomeUnknown(MoneyRequest kind, const QString& user);
void forgetUnknownMoneyOutcomes();

// RechargeWindow's behaviour: the shop links fill in when the shop file arrives; a click opens a link's
// web address; the recharge button cleans, checks and sends the card code.
class Recharge : public QObject {
    Q_OBJECT
public:
    Recharge(finance::RechargeWindow* window, kernel::PlatformAccess access,
             std::function<void()> showRecords = {});
    void recharge();

private:
    finance::RechargeWindow* window_;
    kernel::PlatformAccess access_;
    std::function<void()> showRecords_;
    kernel::Tasks tasks_{this};
};

// WithdrawWindow's behaviour: the auto-conversion switch mirrors the platform's state at opening and the
// user's last choice; an accepted withdrawal reports `accepted` (the withdrawal records reload) and closes
// the window; `showRecords` shows the withdrawal records when a withdrawal's outcome is unknown.
class Withdraw : public QObject {
    Q_OBJECT
public:
    Withdraw(finance::WithdrawWindow* window, kernel::PlatformAccess access, std::function<void()> accepted,
             std::function<void()> showRecords = {});
    void toggleAutoConversion(bool on);
    void withdraw();

private:
    void showAutoConversion(bool on);
    finance::WithdrawWindow* window_;
    kernel::PlatformAccess access_;
    std::function<void()> accepted_;
    std::function<void()> showRecords_;
    kernel::Tasks tasks_{this};
};

// InviteLinkWindow's behaviour: the link is fetched at opening and on refresh, and copied as shown.
class InviteLink : public QObject {
    Q_OBJECT
public:
    InviteLink(finance::InviteLinkWindow* window, kernel::PlatformAccess access);
    void refresh();
    void copy();

private:
    finance::InviteLinkWindow* window_;
    kernel::PlatformAccess access_;
    kernel::Tasks tasks_{this};
};

// Each opens its window modally and returns when it is closed. A recharge or withdrawal still running
// then ends later and shows its outcome; `accepted` runs only while `parent` exists.
// `showRecords` brings the records of the request to the front (offered when an answer did not come).
void openRecharge(QWidget* parent, const kernel::PlatformAccess& access, std::function<void()> showRecords);
void openWithdraw(QWidget* parent, const kernel::PlatformAccess& access, std::function<void()> accepted,
                  std::function<void()> showRecords);
void openInviteLink(QWidget* parent, const kernel::PlatformAccess& access);

}  // namespace finance
