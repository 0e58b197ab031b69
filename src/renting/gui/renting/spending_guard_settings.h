#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "renting/spending_limits.h"

class QWidget;

namespace kernel {
class ClientSettings;
}  // namespace kernel

namespace renting {
class SpendingGuardWindow;
}  // namespace renting

namespace renting {

// The behaviour of the "消费保护" window: shows the user's limits, and on "确定" checks the three
// fields, keeps them for this account and closes; a field that is no whole number or amount is
// refused with a message naming it, and the window stays open.
class SpendingGuardSettings : public QObject {
    Q_OBJECT
public:
    using Saved = std::function<void(const SpendingLimits&)>;
    SpendingGuardSettings(SpendingGuardWindow* window, kernel::ClientSettings* settings, QString user,
                          Saved saved);
    void save();

private:
    SpendingGuardWindow* window_;
    kernel::ClientSettings* settings_;
    const QString user_;
    Saved saved_;
};

// Opens the window modally and returns when it is closed; `saved` hears the limits kept.
void openSpendingGuardSettings(QWidget* parent, kernel::ClientSettings* settings, const QString& user,
                               SpendingGuardSettings::Saved saved);

}  // namespace renting
