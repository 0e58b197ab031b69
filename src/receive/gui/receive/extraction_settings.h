#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "kernel/tasks.h"

namespace receive {
class ExtractionSettingsWindow;
}  // namespace receive

namespace receive {

// The latest SMS texts the client received, newest first (from the rental journal).
using RecentSmsSource = std::function<kernel::Work<QStringList>()>;

// The behaviour of the code-extraction settings window: the rule list from the store (numbered), row
// clicks, add, delete, the test of the selected rule (or of all rules in order) on a sample SMS, and what
// the rules cut out of the latest SMS.
class ExtractionSettings : public QObject {
    Q_OBJECT
public:
    ExtractionSettings(receive::ExtractionSettingsWindow* window, QString storeDir,
                       const RecentSmsSource& recentSms = {});

    void loadRules();
    void rowClicked(int row);
    void addRule();
    void deleteRule();
    void testRule();
    // The SMS the recent list shows, each with what the stored rules cut out of it.
    void showRecentSms(const QStringList& texts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshRecent();

    receive::ExtractionSettingsWindow* window_;
    const QString storeDir_;
    QStringList recent_;
    kernel::Tasks tasks_{this};
};

// Opens the window modally (one at a time: a second call raises the first) and returns when it is
// closed. `recentSms` fills its recent list when given.
void openExtractionSettings(const QString& storeDir, const RecentSmsSource& recentSms = {});

}  // namespace receive
