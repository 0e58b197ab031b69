#pragma once

#include <QObject>

class QSystemTrayIcon;

namespace receive {

// What happens beside the list when a code arrives: a desktop notification naming the number and the
// code (when the desktop has a tray), and, if the user asked for it, the code on the clipboard.
class CodeAlerts : public QObject {
    Q_OBJECT
public:
    explicit CodeAlerts(QObject* parent = nullptr);

    // GUI thread.
    void codeArrived(const QString& number, const QString& code);

    // The user's choice, kept in the settings file under the store directory; off until chosen.
    static bool autoCopyEnabled();
    static void setAutoCopyEnabled(bool enabled);

private:
    QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace receive
