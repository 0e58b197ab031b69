// A tiny blocking HTTP/1.1 GET over a POSIX socket for the platform's tests: the request target goes out
// byte for byte, the answer comes back as raw bytes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

namespace rawhttp {

// Fetches one HTTP answer per call and cuts it into parts. get() builds the request text and
// passes it to exchange(), which opens its own socket, sends, gathers raw bytes until a stop
// condition holds, closes the socket and then parses. Failures are not thrown: the fields past the
// point of failure keep their defaults, so callers look at connected, headerComplete or complete()
// before trusting status and body.
struct Response {
    bool connected = false;
    bool gotBytes = false;  // anything came back
    bool headerComplete = false;
    int status = 0;
    long contentLength = -1;
    std::string headers;
    std::string body;  // bytes after the header (up to Content-Length)
    std::string raw;   // everything received
    // An answer without Content-Length keeps -1 here and so never counts as complete, even if the
    // peer closed in good order.
    bool complete() const {
        return headerComplete && contentLength >= 0 && long(body.size()) == contentLength;
    }
};

// Sends `request` as is and reads until the peer closes, the (first) answer is complete unless
// `untilClose`, or the time-out.
inline Response exchange(const std::string& address, int port, const std::string& request,
                         int timeoutMs = 5000, bool untilClose = false) {
    Response r;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return r;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return r;
    }
    r.connected = true;
    size_t sent = 0;
    // send() may take just part of the data, so the loop resumes at `sent`. MSG_NOSIGNAL turns a
    // closed peer into an error return instead of a SIGPIPE that would end the test process.
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    std::string raw;
    // One deadline covers the whole reading phase, so a peer that trickles bytes cannot extend it
    // with each read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[4096];
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0) break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        raw.append(buf, size_t(n));
        // The whole buffer is searched again after each read, since the blank line may be split
        // across two of them.
        const auto end = raw.find("\r\n\r\n");
        if (end != std::string::npos && !untilClose) {
            const std::string h = raw.substr(0, end);
            const auto cl = h.find("Content-Length: ");
            if (cl != std::string::npos) {
                const long len = std::atol(h.c_str() + cl + 16);
                // `end` is where the four-byte separator starts: with end = 80 and a length of 20,
                // reading stops at 104 bytes.
                if (long(raw.size() - end - 4) >= len) break;
            }
        }
    }
    ::close(fd);
    r.gotBytes = !raw.empty();
    r.raw = raw;
    const auto end = raw.find("\r\n\r\n");
    if (end == std::string::npos) {
        r.headers = raw;
        return r;
    }
    r.headerComplete = true;
    r.headers = raw.substr(0, end);
    r.body = raw.substr(end + 4);
    // "HTTP/1.1 " is 9 characters long, so the status digits start at offset 9.
    if (r.headers.rfind("HTTP/1.", 0) == 0 && r.headers.size() > 12) {
        r.status = std::atoi(r.headers.c_str() + 9);
    }
    const auto cl = r.headers.find("Content-Length: ");
    if (cl != std::string::npos) {
        r.contentLength = std::atol(r.headers.c_str() + cl + 16);
        if (long(r.body.size()) > r.contentLength) r.body.resize(size_t(r.contentLength));
    }
    return r;
}

inline Response get(const std::string& address, int port, const std::string& target, int timeoutMs = 5000) {
    return exchange(address, port,
                    "GET " + target + " HTTP/1.1\r\nHost: " + address + ":" + std::to_string(port) +
                        "\r\nConnection: close\r\n\r\n",
                    timeoutMs);
}

}  // namespace rawhttp
