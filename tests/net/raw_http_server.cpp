#include "raw_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Length of a complete request in `buffer`, or -1 while it is incomplete.
qsizetype completeRequestLength(const QByteArray& buffer) {
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) return -1;
    qsizetype bodyLength = 0;
    for (const QByteArray& line : buffer.left(headEnd).split('\n')) {
        // 15 is the length of "content-length:". Splitting at '\n' leaves a '\r' on the line,
        // which trimmed() removes before the number is read. Without this header the body counts
        // as empty.
        if (line.toLower().startsWith("content-length:")) bodyLength = line.mid(15).trimmed().toLongLong();
    }
    // The 4 is the blank line's CR LF CR LF: a head of 40 bytes with Content-Length 5 makes 49.
    const qsizetype total = headEnd + 4 + bodyLength;
    return buffer.size() >= total ? total : -1;
}

// Writes the pieces one after the other, each after its pause, then closes; nothing for no pieces.
void writePieces(QTcpSocket* socket, QList<RawHttpServer::Piece> pieces) {
    if (pieces.isEmpty()) return;
    const RawHttpServer::Piece next = pieces.takeFirst();
    QTimer::singleShot(next.pauseMs, socket, [socket, next, rest = std::move(pieces)] {
        if (socket->state() != QAbstractSocket::ConnectedState) return;
        socket->write(next.bytes);
        if (rest.isEmpty())
            socket->disconnectFromHost();
        else
            writePieces(socket, rest);
    });
}

}  // namespace

RawHttpServer::RawHttpServer(Handler handler)
    : RawHttpServer(PiecesHandler([handler = std::move(handler)](const QByteArray& request) {
          const QByteArray answer = handler(request);
          return answer.isEmpty() ? QList<Piece>() : QList<Piece>{{0, answer}};
      })) {}

RawHttpServer::RawHttpServer(PiecesHandler handler) : handler_(std::move(handler)) {
    start();
    std::unique_lock lock(readyMutex_);
    readyChanged_.wait(lock, [this] { return ready_; });
}

RawHttpServer::~RawHttpServer() {
    quit();
    wait();
    // The thread's end is told through Qt's own locks, which the thread sanitizer does not see; its last
    // write of the recorded requests is seen through ours.
    const std::lock_guard lock(mutex_);
}

QByteArray RawHttpServer::base() const {
    return "http://127.0.0.1:" + QByteArray::number(port_.load());
}

QList<QByteArray> RawHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

QByteArray RawHttpServer::requestLine(int index) const {
    const QList<QByteArray> all = requests();
    if (index < 0 || index >= all.size()) return {};
    return all[index].left(all[index].indexOf("\r\n"));
}

// Each line in extraHeaders must end with its own CR LF, since the blank line that ends the head
// follows it directly.
QByteArray RawHttpServer::response(int status, const QByteArray& body, const QByteArray& extraHeaders) {
    return "HTTP/1.1 " + QByteArray::number(status) +
           " X\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
}

void RawHttpServer::run() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    port_ = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
                const qsizetype length = completeRequestLength(buffer);
                if (length < 0) {
                    socket->setProperty("buffer", buffer);
                    return;
                }
                const QByteArray request = buffer.left(length);
                socket->setProperty("buffer", QByteArray());
                {
                    std::lock_guard lock(mutex_);
                    requests_.append(request);
                }
                writePieces(socket, handler_(request));
            });
        }
    });
    {
        // Told under the lock: the constructor cannot return, nor the object go, while this still signals.
        std::lock_guard lock(readyMutex_);
        ready_ = true;
        readyChanged_.notify_one();
    }
    exec();
}

RefusingPort::RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    if (socket_ >= 0) ::close(socket_);
}
