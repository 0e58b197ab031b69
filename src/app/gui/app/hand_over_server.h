#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace app {

// The running client's side of one client per store: listens on the store's hand-over socket and brings
// the client's window to the front whenever a later start asks. Only the holder of the store's lock
// creates one (it removes a socket that a crashed client left behind). GUI thread.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    explicit HandOverServer(const QString& storeDir, QObject* parent = nullptr);
    bool listening() const;

Q_SIGNALS:
    // A later start asked, and the window was brought forward (`shown`), or there was none (closing).
    void asked(bool shown);

private:
    void answer();
    QLocalServer* server_;
};

// Shows the client's window (the main window, else the login window, with a dialog open on it) in front,
// restored when it was minimized. A window hidden on purpose (closing) stays hidden: false when no window
// was there to show.
bool bringClientToFront();

}  // namespace app
