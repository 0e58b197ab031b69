#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace kernel {
class ClientSettings;
}  // namespace kernel

namespace receive {

// What happens beside the list when a code arrives: a desktop notice naming the number and the code,
// with a button that copies the code, and, if the user asked for it, the code on the clipboard at once.
class CodeAlerts : public QObject {
    Q_OBJECT
public:
    // The user's choice is kept in `settings`.
    explicit CodeAlerts(kernel::ClientSettings* settings, QObject* parent = nullptr);

    // GUI thread. On a desktop with neither notification service nor tray the channel's log box, which
    // already shows the SMS with its number, is the only word.
    void codeArrived(const QString& number, const QString& code);

    // The user's choice, kept in the client's settings; off until chosen.
    bool autoCopyEnabled() const;
    void setAutoCopyEnabled(bool enabled);

private:
    QPointer<kernel::ClientSettings> settings_;
};

}  // namespace receive
