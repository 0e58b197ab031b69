#include "renting/spending_guard_settings.h"

#include <QLineEdit>
#include <QPushButton>

#include "kernel/client_settings.h"
#include "ui/message_box.h"
#include "ui/modal.h"
#include "renting/spending_guard_window.h"

namespace renting {

SpendingGuardSettings::SpendingGuardSettings(SpendingGuardWindow* window, kernel::ClientSettings* settings,
                                             QString user, Saved saved)
    : QObject(window), window_(window), settings_(settings), user_(std::move(user)),
      saved_(std::move(saved)) {
    const renting::SpendingLimitTexts shown = renting::spendingLimitTexts(readSpendingLimits(*settings_, user_));
    window->dailyRentals->setText(shown.dailyRentals);
    window->consecutiveMisses->setText(shown.consecutiveMisses);
    window->balanceFloor->setText(shown.balanceFloor);
    connect(window->save, &QPushButton::clicked, this, &SpendingGuardSettings::save);
}

void SpendingGuardSettings::save() {
    const renting::SpendingLimitsReading read = renting::readSpendingLimitTexts(
        {window_->dailyRentals->text(), window_->consecutiveMisses->text(), window_->balanceFloor->text()});
    if (!read.limits) {
        ui::showMessage(read.problem, ui::MsgIcon::Warning);
        return;
    }
    if (!renting::writeSpendingLimits(*settings_, user_, *read.limits)) {
        // Still guarded for this run; the user hears the setting will not outlive it.
        ui::showMessage(QStringLiteral("消费保护设置未能保存到存储目录，本次运行仍然有效，下次登录需重新设置。"),
                        ui::MsgIcon::Warning);
    }
    if (saved_) saved_(*read.limits);
    window_->accept();
}

void openSpendingGuardSettings(QWidget* parent, kernel::ClientSettings* settings, const QString& user,
                               SpendingGuardSettings::Saved saved) {
    ui::openModal<SpendingGuardWindow, SpendingGuardSettings>(parent, settings, user, std::move(saved));
}

}  // namespace renting
