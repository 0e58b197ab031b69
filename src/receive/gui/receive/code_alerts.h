#pragma once

#include <QObject>
#include <QString>

class QSystemTrayIcon;

namespace receive {

// What happens beside the list when a code arrives: a desktop notification naming the number and the
// code (when the desktop has a tray), and, if the user asked for it, the code on the clipboard.
class CodeAlerts : public QObject {
    Q_OBJECT
public:
    // The settings file lives in `storeDir`; the tray is named after `productName`.
    CodeAlerts(QString storeDir, QString productName, QObject* parent = nullptr);

    // GUI thread.
    void codeArrived(const QString& number, const QString& code);
    // A desktop notification, where the desktop has a tray; false when there is none. GUI thread.
    bool notify(const QString& title, const QString& text);

    // The user's choice, kept in the settings file under the store directory; off until chosen.
    bool autoCopyEnabled() const;
    void setAutoCopyEnabled(bool enabled);

private:
    const QString storeDir_;
    const QString productName_;
    QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace receive
