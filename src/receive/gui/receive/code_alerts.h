#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;

namespace receive {

// What happens beside the list when a code arrives: a desktop notice naming the number and the code,
// with a button that copies the code, and, if the user asked for it, the code on the clipboard at once.
class CodeAlerts : public QObject {
    Q_OBJECT
public:
    // The settings file lives in `storeDir`.
    explicit CodeAlerts(QString storeDir, QObject* parent = nullptr);

    // `logBox` is the channel's log, where the notice goes on a desktop without notification service or
    // tray. GUI thread.
    void codeArrived(const QString& number, const QString& code, QPlainTextEdit* logBox = nullptr);

    // The user's choice, kept in the settings file under the store directory; off until chosen.
    bool autoCopyEnabled() const;
    void setAutoCopyEnabled(bool enabled);

private:
    const QString storeDir_;
};

}  // namespace receive
