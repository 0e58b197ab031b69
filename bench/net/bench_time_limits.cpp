// How soon the wire's limits end a request that would otherwise go on: a body that trickles in forever
// (cut at the whole request's limit, 4 × the per-phase time-out) and a name look-up that never returns
// (given up at the resolve time-out). The tests only check that these end, and not early; the figures
// of how soon after the limit they end are these. Run by hand:
//   build/bin/bench_time_limits [TIMEOUT_MS]      (default 200)
#include "net/http_request.h"
#include "net/io_thread.h"
#include "net/name_lookup.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Sends one GET with every time-out at `ms` and waits for its end; the milliseconds it took.
double requestMs(const QString& url, int ms) {
    QElapsedTimer timer;
    timer.start();
    std::promise<void> done;
    boost::asio::post(net::io(), [&] {
        boost::asio::co_spawn(
            net::io(),
            [url, ms]() -> net::Awaitable<void> {
                net::HttpRequest request;
                request.setTimeouts(ms, ms, ms, ms);
                request.open(QStringLiteral("GET"), url);
                co_await request.send();
            },
            [&](std::exception_ptr) { done.set_value(); });
    });
    done.get_future().wait();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A loopback server that answers every connection with a header promising a large body and then one
// byte every 50 ms, until the client goes.
struct TrickleServer {
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;

    TrickleServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 4) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::fprintf(stderr, "cannot listen on loopback\n");
            std::exit(1);
        }
        port = ntohs(address.sin_port);
        thread = std::thread([this] {
            while (!stop) {
                const int client = ::accept(listener, nullptr, nullptr);
                if (client < 0) return;
                char buffer[4096];
                (void)::recv(client, buffer, sizeof buffer, 0);
                const char head[] = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
                (void)::send(client, head, sizeof head - 1, MSG_NOSIGNAL);
                while (!stop && ::send(client, "x", 1, MSG_NOSIGNAL) == 1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ::close(client);
            }
        });
    }
    ~TrickleServer() {
        stop = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        thread.join();
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int ms = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    {
        TrickleServer server;
        const QString url = QStringLiteral("http://127.0.0.1:%1/yh_qm/").arg(server.port);
        double worst = 0, total = 0;
        for (int i = 0; i < 5; ++i) {
            const double took = requestMs(url, ms);
            worst = std::max(worst, took);
            total += took;
        }
        std::printf("trickling body, time-outs %d ms (limit %d ms): cut after %.1f ms on average, %.1f at most\n",
                    ms, 4 * ms, total / 5, worst);
    }
    std::mutex mutex;
    std::condition_variable never;
    net::setNameLookup([&](const std::string&) {
        std::unique_lock lock(mutex);
        never.wait(lock, [] { return false; });
        return net::LookupResult{};
    });
    double worst = 0, total = 0;
    for (int i = 0; i < 5; ++i) {
        const double took = requestMs(QStringLiteral("http://hung.test:81/sign/"), ms);
        worst = std::max(worst, took);
        total += took;
    }
    std::printf("look-up that never returns, resolve time-out %d ms: given up after %.1f ms on average, "
                "%.1f at most\n",
                ms, total / 5, worst);
    std::fflush(stdout);
    // The hung look-ups are nobody's to wait for.
    std::_Exit(0);
}
