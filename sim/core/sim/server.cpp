#include "sim/server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace sim {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;

namespace {

std::string reason(int status) {
    const auto r = http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
    return r.empty() ? std::string("Status") : std::string(r);
}

std::string head(int status, const std::string& contentType, size_t contentLength, bool keepAlive,
                 const std::string& location = {}) {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    h += "Server: lanque-sim\r\n";
    h += "Content-Type: " + contentType + "\r\n";
    if (!location.empty()) h += "Location: " + location + "\r\n";
    h += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    h += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    h += "\r\n";
    return h;
}

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, int servicePort, std::shared_ptr<Dispatch> dispatch)
        : stream_(std::move(socket)),
          timer_(stream_.get_executor()),
          servicePort_(servicePort),
          dispatch_(std::move(dispatch)) {}

    void run() {
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
    }

private:
    void read() {
        parser_.emplace();
        parser_->header_limit(64 * 1024);
        parser_->body_limit(1024 * 1024);
        stream_.expires_after(std::chrono::seconds(60));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == net::error::eof || ec == beast::error::timeout ||
            ec == net::error::operation_aborted || ec == net::error::connection_reset) {
            close();
            return;
        }
        if (ec) {
            // Not HTTP we can read (a space or control in the target, …): 400 and close.
            out_ = head(400, "text/plain", 0, false);
            write(false);
            return;
        }
        const auto& req = parser_->get();
        const std::string target(req.target().data(), req.target().size());
        const bool keepAlive = req.keep_alive();
        Outcome o;
        try {
            o = (*dispatch_)(servicePort_, target);
        } catch (...) {
            o = Outcome{};
            o.status = 500;
        }
        switch (o.kind) {
            case Outcome::Kind::Close:
                close();
                return;
            case Outcome::Kind::Cut:
                out_ = head(o.status, o.contentType, o.body.size() + 64, false) +
                       o.body.substr(0, o.body.size() / 2);
                later(o.delayMs, false);
                return;
            case Outcome::Kind::Answer: {
                const size_t length = std::max(o.body.size(), o.paddedTo);
                out_ = o.interim + head(o.status, o.contentType, length, keepAlive, o.location) + o.body;
                fillerLeft_ = length - o.body.size();
                pieceBytes_ = o.pieceBytes;
                pieceEveryMs_ = o.pieceEveryMs;
                later(o.delayMs, keepAlive);
                return;
            }
        }
    }

    void later(int delayMs, bool keepAlive) {
        if (delayMs <= 0) {
            write(keepAlive);
            return;
        }
        stream_.expires_never();
        timer_.expires_after(std::chrono::milliseconds(delayMs));
        timer_.async_wait([self = shared_from_this(), keepAlive](beast::error_code ec) {
            if (ec) {
                self->close();
                return;
            }
            self->write(keepAlive);
        });
    }

    void write(bool keepAlive) {
        if (pieceBytes_ <= 0 && fillerLeft_ == 0) {
            stream_.expires_after(std::chrono::seconds(60));
            net::async_write(stream_, net::buffer(out_),
                             [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
                                 if (ec || !keepAlive) {
                                     self->close();
                                     return;
                                 }
                                 self->read();
                             });
            return;
        }
        sent_ = 0;
        writePiece(keepAlive);
    }

    // A long or trickled answer: the answer, then filler lines, a piece at a time, never held whole.
    void writePiece(bool keepAlive) {
        const size_t want = pieceBytes_ > 0 ? static_cast<size_t>(pieceBytes_) : 64 * 1024;
        piece_.clear();
        if (sent_ < out_.size()) {
            piece_ = out_.substr(sent_, want);
            sent_ += piece_.size();
        }
        for (; piece_.size() < want && fillerLeft_ > 0; --fillerLeft_) piece_ += filled_++ % 81 == 80 ? '\n' : 'x';
        if (piece_.empty()) {
            if (!keepAlive) {
                close();
                return;
            }
            read();
            return;
        }
        stream_.expires_after(std::chrono::seconds(60));
        net::async_write(stream_, net::buffer(piece_), [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
            if (ec) {
                self->close();
                return;
            }
            if (self->pieceEveryMs_ <= 0) {
                self->writePiece(keepAlive);
                return;
            }
            self->timer_.expires_after(std::chrono::milliseconds(self->pieceEveryMs_));
            self->timer_.async_wait([self, keepAlive](beast::error_code waitError) {
                if (waitError) {
                    self->close();
                    return;
                }
                self->writePiece(keepAlive);
            });
        });
    }

    void close() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.socket().close(ec);
    }

    beast::tcp_stream stream_;
    net::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string out_;
    std::string piece_;
    size_t sent_ = 0;
    size_t fillerLeft_ = 0;
    size_t filled_ = 0;
    int pieceBytes_ = 0;
    int pieceEveryMs_ = 0;
    int servicePort_;
    std::shared_ptr<Dispatch> dispatch_;
};

class Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(net::io_context& ioc, int servicePort, std::shared_ptr<Dispatch> dispatch)
        : ioc_(ioc),
          acceptor_(net::make_strand(ioc)),
          servicePort_(servicePort),
          dispatch_(std::move(dispatch)) {}

    bool open(const tcp::endpoint& ep) {
        beast::error_code ec;
        acceptor_.open(ep.protocol(), ec);
        if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor_.bind(ep, ec);
        if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
        if (!ec) boundPort_ = acceptor_.local_endpoint(ec).port();
        return !ec;
    }

    int servicePort() const { return servicePort_; }
    int boundPort() const { return boundPort_; }

    void accept() {
        acceptor_.async_accept(
            net::make_strand(ioc_), [self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
                if (ec == net::error::operation_aborted || !self->acceptor_.is_open()) {
                    return;
                }
                if (!ec) {
                    std::make_shared<Session>(std::move(socket), self->servicePort_, self->dispatch_)->run();
                }
                self->accept();
            });
    }

    // Only after the io threads have stopped.
    void close() {
        beast::error_code ec;
        acceptor_.close(ec);
    }

private:
    net::io_context& ioc_;
    tcp::acceptor acceptor_;
    int servicePort_;
    int boundPort_ = 0;
    std::shared_ptr<Dispatch> dispatch_;
};

}  // namespace

struct Server::Impl {
    std::unique_ptr<net::io_context> ioc;
    std::vector<std::shared_ptr<Listener>> listeners;
    std::vector<std::thread> threads;
    std::atomic<bool> running{false};
};

Server::Server() : d(std::make_unique<Impl>()) {}

Server::~Server() {
    stop();
}

bool Server::start(const std::string& address, const std::vector<std::pair<int, int>>& ports, int threads,
                   Dispatch dispatch) {
    if (d->running) {
        return false;
    }
    beast::error_code ec;
    const auto addr = net::ip::make_address(address, ec);
    if (ec || !addr.is_v4() || !addr.to_v4().is_loopback()) {
        return false;
    }
    d->ioc = std::make_unique<net::io_context>(threads > 0 ? threads : 1);
    auto shared = std::make_shared<Dispatch>(std::move(dispatch));
    bool ok = true;
    for (const auto& [listenPort, servicePort] : ports) {
        if (listenPort < 0 || listenPort > 65535) {
            ok = false;
            break;
        }
        auto l = std::make_shared<Listener>(*d->ioc, servicePort, shared);
        if (!l->open(tcp::endpoint(addr, static_cast<unsigned short>(listenPort)))) {
            ok = false;
            break;
        }
        d->listeners.push_back(std::move(l));
    }
    if (!ok) {
        // Every acceptor goes before its io_context.
        d->listeners.clear();
        d->ioc.reset();
        return false;
    }
    for (auto& l : d->listeners) {
        l->accept();
    }
    for (int i = 0; i < (threads > 0 ? threads : 1); ++i) {
        d->threads.emplace_back([ioc = d->ioc.get()] { ioc->run(); });
    }
    d->running = true;
    return true;
}

void Server::stop() {
    if (!d->ioc) {
        return;
    }
    d->ioc->stop();
    for (auto& t : d->threads) {
        if (t.joinable()) t.join();
    }
    for (auto& l : d->listeners) {
        l->close();
    }
    d->threads.clear();
    d->listeners.clear();
    d->ioc.reset();
    d->running = false;
}

bool Server::running() const {
    return d->running;
}

int Server::boundPort(int servicePort) const {
    for (const auto& l : d->listeners)
        if (l->servicePort() == servicePort) return l->boundPort();
    return 0;
}

}  // namespace sim
