#include "kernel/account_display.h"

namespace kernel {

void AccountDisplay::setFigures(const AccountFigures& figures) {
    figures_ = figures;
    Q_EMIT balancesChanged();
}

void AccountDisplay::setBalances(const QString& balance, const QString& inviteBalance) {
    if (figures_.balance == balance && figures_.inviteBalance == inviteBalance) return;
    figures_.balance = balance;
    figures_.inviteBalance = inviteBalance;
    Q_EMIT balancesChanged();
}

QString AccountDisplay::announcementText() const {
    return QString(figures_.announcement).remove(QStringLiteral("。"));
}

}  // namespace kernel
