#include "app/hand_over_server.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <string>

#include "app/store_claim.h"
#include "account/login_window.h"
#include "net/io_thread.h"
#include "ui/first_paint.h"

namespace app {
namespace {
namespace asio = boost::asio;
using Local = asio::local::stream_protocol;

// A request is one short line; a peer that sends more, or nothing for this long, is dropped.
constexpr std::size_t kMaxRequest = 64;
constexpr auto kPeerWait = std::chrono::milliseconds(3000);

void bringForward(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
}

// One later start on the socket: its line, the window brought forward on the GUI thread, the answer.
kernel::Work<void> answerPeer(std::shared_ptr<Local::socket> peer, QPointer<HandOverServer> server) {
    asio::steady_timer timeout(peer->get_executor(), kPeerWait);
    timeout.async_wait([peer](const boost::system::error_code& error) {
        if (!error) peer->close();
    });
    asio::streambuf line(kMaxRequest);
    boost::system::error_code error;
    co_await asio::async_read_until(*peer, line, '\n', asio::redirect_error(asio::use_awaitable, error));
    if (!error && line.size() == sizeof kShowRequest - 1 &&
        std::string(asio::buffers_begin(line.data()), asio::buffers_end(line.data())) == kShowRequest) {
        const auto forward = [](HandOverServer& s) { return s.Show(); };
        const QString answer = co_await kernel::onGui(server, forward) + QLatin1Char('\n');
        const std::string bytes = answer.toStdString();
        co_await asio::async_write(*peer, asio::buffer(bytes), asio::redirect_error(asio::use_awaitable, error));
    }
    timeout.cancel();
    peer->close(error);
}

// Takes the later starts' connections one after another, each served beside this loop.
kernel::Work<void> acceptPeers(std::shared_ptr<Local::acceptor> acceptor, kernel::Tasks::Starter serve,
                               QPointer<HandOverServer> server) {
    for (;;) {
        auto peer = std::make_shared<Local::socket>(net::io());
        co_await acceptor->async_accept(*peer, asio::use_awaitable);
        serve(answerPeer(std::move(peer), server));
    }
}
}  // namespace

HandOverServer::HandOverServer(const QString& storeDir, QObject* parent)
    : QObject(parent), storeDir_(storeDir), tasks_(this) {
    if (answerOnBus()) {
        way_ = Way::SessionBus;
    } else if (listenOnSocket()) {
        way_ = Way::Socket;
    }
}

HandOverServer::~HandOverServer() {
    if (way_ == Way::SessionBus) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(handOverBusName(storeDir_));
        bus.unregisterObject(QLatin1String(kHandOverPath));
    }
    if (way_ == Way::Socket) ::unlink(QFile::encodeName(socketPath_).constData());
}

bool HandOverServer::answerOnBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(QLatin1String(kHandOverPath), this, QDBusConnection::ExportScriptableSlots))
        return false;
    if (bus.registerService(handOverBusName(storeDir_))) return true;
    bus.unregisterObject(QLatin1String(kHandOverPath));
    return false;
}

bool HandOverServer::listenOnSocket() {
    socketPath_ = handOverSocketPath(storeDir_);
    const QByteArray path = QFile::encodeName(socketPath_);
    // The lock is ours, so a socket there is a crashed client's.
    ::unlink(path.constData());
    auto acceptor = std::make_shared<Local::acceptor>(net::io());
    boost::system::error_code error;
    acceptor->open(Local(), error);
    if (!error) acceptor->bind(Local::endpoint(path.toStdString()), error);
    // Only the user's own connections (the store directory is the user's alone as well).
    if (!error && ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0) error = asio::error::access_denied;
    if (!error) acceptor->listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        acceptor->close(error);
        return false;
    }
    tasks_.startLoop(acceptPeers(acceptor, tasks_.starter(), this));
    return true;
}

QString HandOverServer::Show() {
    const bool shown = bringClientToFront();
    Q_EMIT asked(shown);
    return QString::fromLatin1(shown ? kShownAnswer : kClosingAnswer).trimmed();
}

void answerLaterStarts(account::LoginWindow* window, const QString& storeDir) {
    ui::afterFirstPaint(window, [storeDir] { new HandOverServer(storeDir, QCoreApplication::instance()); });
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
