// The cookie handling of one answer that floods the header block with Set-Cookie lines: reading the
// lines (receivedCookies) and merging them into what was sent (mergeCookies), as fetchUrl does on the
// I/O thread. Run by hand:
//   build/bin/bench_cookies [LINES]      (default 16000)
#include "net/cookie_store.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The median of five timed calls, in milliseconds.
double medianMs(const std::function<void()>& call) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        call();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16000;
    QByteArray block = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    for (int i = 0; i < lines; ++i)
        block += "Set-Cookie: c" + QByteArray::number(i) + "=v" + QByteArray::number(i) + "; Path=/\r\n";
    block += "\r\n";
    const QByteArray sent = "sid=abc; lang=zh";

    QByteArray received, merged;
    const double read = medianMs([&] { received = net::receivedCookies(block); });
    const double merge = medianMs([&] { merged = net::mergeCookies(sent, received); });
    const auto kept = merged.count(';') + (merged.isEmpty() ? 0 : 1);
    std::printf("%d Set-Cookie lines (%lld KiB of header): receivedCookies %.2f ms, mergeCookies %.2f ms, "
                "%lld cookies kept\n",
                lines, static_cast<long long>(block.size() / 1024), read, merge, static_cast<long long>(kept));
    return 0;
}
