#pragma once

#include <QObject>
#include <QString>

namespace receive {

// What happens beside the list when a code arrives: a desktop notice naming the number and the code,
// with a button that copies the code, and, if the user asked for it, the code on the clipboard at once.
class CodeAlerts : public QObject {
    Q_OBJECT
public:
    // The settings file lives in `storeDir`.
    explicit CodeAlerts(QString storeDir, QObject* parent = nullptr);

    // GUI thread. On a desktop with neither notification service nor tray the channel's log box, which
    // already shows the SMS with its number, is the only word.
    void codeArrived(const QString& number, const QString& code);

    // The user's choice, kept in the settings file under the store directory; off until chosen.
    bool autoCopyEnabled() const;
    void setAutoCopyEnabled(bool enabled);

private:
    const QString storeDir_;
};

}  // namespace receive
