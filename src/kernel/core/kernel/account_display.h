#pragma once

#include <QObject>
#include <QString>

namespace kernel {

// What the login answer tells about the account and the windows show: the two balances, the
// announcement and the profile fields the account windows change.
struct AccountFigures {
    QString balance;
    QString inviteBalance;
    QString announcement;
    QString securityQuestion;
    QString contactQq;
    QString realName;
    QString alipayAccount;
};

// The account figures on the GUI thread. Workers never write it directly: they post their results to it
// (see kernel::postTo), so every change and its signal happen on the GUI thread.
class AccountDisplay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const AccountFigures& figures() const { return figures_; }
    void setFigures(const AccountFigures& figures);
    void setBalances(const QString& balance, const QString& inviteBalance);
    // The announcement as the main window shows it (without "。").
    QString announcementText() const;

Q_SIGNALS:
    void balancesChanged();

private:
    AccountFigures figures_;
};

}  // namespace kernel
