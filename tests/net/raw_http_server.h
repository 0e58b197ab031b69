#pragma once

#include <QByteArray>
#include <QList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// A tiny HTTP server on 127.0.0.1 for wire tests, running in its own thread. It records each request
// exactly as received (request line, headers, body) and answers with the raw bytes the handler returns;
// an empty answer leaves the connection open without a reply.
class RawHttpServer : public QThread {
public:
    using Handler = std::function<QByteArray(const QByteArray& request)>;
    // An answer written in pieces, each after its pause (ms, counted from the piece before); the
    // connection closes after the last.
    struct Piece {
        int pauseMs = 0;
        QByteArray bytes;
    };
    using PiecesHandler = std::function<QList<Piece>(const QByteArray& request)>;

    explicit RawHttpServer(Handler handler);
    explicit RawHttpServer(PiecesHandler handler);
    ~RawHttpServer() override;

    quint16 port() const { return port_.load(); }
    QByteArray base() const;  // "http://127.0.0.1:<port>"
    QList<QByteArray> requests() const;
    QByteArray requestLine(int index) const;  // without CR LF

    // A canned response with Content-Length.
    static QByteArray response(int status, const QByteArray& body, const QByteArray& extraHeaders = {});

protected:
    void run() override;

private:
    PiecesHandler handler_;
    // Standard locks rather than Qt's: the thread sanitizer sees these (the distribution's Qt is not
    // built with it), so a test's reads of what the server recorded are known to be ordered.
    std::atomic<quint16> port_{0};
    std::mutex readyMutex_;
    std::condition_variable readyChanged_;
    bool ready_ = false;
    mutable std::mutex mutex_;
    QList<QByteArray> requests_;
};

// A port on 127.0.0.1 that refuses every connection for as long as this lives: the socket is bound (so no
// one else gets the port) but never listens.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    quint16 port() const { return port_; }

private:
    int socket_ = -1;
    quint16 port_ = 0;
};
