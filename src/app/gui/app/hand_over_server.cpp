#include "app/hand_over_server.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QTimer>

#include "app/store_claim.h"
#include "account/login_window.h"

namespace app {
namespace {
// A request is one short line; a peer that sends more, or nothing for this long, is dropped.
constexpr qint64 kMaxRequest = 64;
constexpr int kPeerWaitMs = 3000;

void bringForward(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
}
}  // namespace

HandOverServer::HandOverServer(const QString& storeDir, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    const QString path = handOverSocketPath(storeDir);
    // The lock is ours, so a socket there is a crashed client's.
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(path);
    connect(server_, &QLocalServer::newConnection, this, &HandOverServer::answer);
}

bool HandOverServer::listening() const {
    return server_->isListening();
}

void HandOverServer::answer() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        QTimer::singleShot(kPeerWaitMs, peer, [peer] {
            peer->abort();
            peer->deleteLater();
        });
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            if (!peer->canReadLine() && peer->bytesAvailable() < kMaxRequest) return;
            const QByteArray request = peer->readLine(kMaxRequest);
            if (request == kShowRequest) {
                const bool shown = bringClientToFront();
                peer->write(shown ? kShownAnswer : kClosingAnswer);
                Q_EMIT asked(shown);
            }
            peer->disconnectFromServer();
        });
    }
}

bool bringClientToFront() {
    QWidget* front = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !(qobject_cast<QMainWindow*>(w) || qobject_cast<account::LoginWindow*>(w))) continue;
        bringForward(w);
        if (!front || qobject_cast<QMainWindow*>(w)) front = w;
    }
    // A dialog open on the window stays on top of it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        bringForward(modal);
        front = modal;
    }
    if (front) front->activateWindow();
    return front != nullptr;
}

}  // namespace app
