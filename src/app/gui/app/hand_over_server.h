#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace account {
class LoginWindow;
}  // namespace account

#include "kernel/tasks.h"

namespace app {

// The running client's side of one client per store: answers on the session bus under the store's name
// (the bus the notices use), or, where there is no session bus, on the store's hand-over socket, and
// brings the client's window to the front whenever a later start asks. Only the holder of the store's
// lock creates one (it removes a socket that a crashed client left behind). GUI thread; the socket's
// peers are served on the I/O thread.
class HandOverServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.lanque.Client1.HandOver")
public:
    explicit HandOverServer(const QString& storeDir, QObject* parent = nullptr);
    ~HandOverServer() override;

    enum class Way { None, SessionBus, Socket };
    Way way() const { return way_; }
    bool listening() const { return way_ != Way::None; }

public Q_SLOTS:
    // The bus's call: brings the window forward; "shown", or "closing" when there was none.
    Q_SCRIPTABLE QString Show();

Q_SIGNALS:
    // A later start asked, and the window was brought forward (`shown`), or there was none (closing).
    void asked(bool shown);

private:
    bool answerOnBus();
    bool listenOnSocket();

    QString storeDir_;
    QString socketPath_;
    Way way_ = Way::None;
    kernel::Tasks tasks_;
};

// Makes the store's HandOverServer (a child of the application) once `window` has been painted first:
// the bus registration or the socket is no part of what the first paint needs, and a later start retries
// meanwhile.
void answerLaterStarts(account::LoginWindow* window, const QString& storeDir);

// Shows the client's window (the main window, else the login window, with a dialog open on it) in front,
// restored when it was minimized. A window hidden on purpose (closing) stays hidden: false when no window
// was there to show.
bool bringClientToFront();

}  // namespace app
