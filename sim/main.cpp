// lanque-platform: the simulated platform as a program, for the demo and manual testing.
#include "sim/platform.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void usage(std::ostream& out) {
    out << "Usage: lanque-platform [options]\n"
           "Simulated SMS-verification platform on loopback (web host and the 13 API service ports).\n\n"
           "Options:\n"
           "  --address ADDR        loopback address to bind, in 127.0.0.0/8 (default 127.0.0.1)\n"
           "  --port-offset N       added to every API service port (default 18000)\n"
           "  --web-port N          port of the web host (default 18080; 0: any free port)\n"
           "  --no-demo             start without the demo data set\n"
           "  --channel-utf8        channels 2 and 3 answer in UTF-8 instead of GBK\n"
           "  --sms-delay-ms N      an SMS arrives N ms after renting (default 3000; -1: only on request)\n"
           "  --send-result-delay-ms N\n"
           "                        a send result comes N ms after the submission (default 3000; -1: only "
           "on\n"
           "                        request)\n"
           "  --threads N           io threads (default 2)\n"
           "  --help                show this text\n\n"
           "Control, GET on the web port (e.g. curl "
           "http://127.0.0.1:18080/_sim/fault?path=/yh_qm/&kind=garbage):\n"
           "  /_sim/sms?phone=P[&text=T]               the SMS of P's rental arrives now\n"
           "  /_sim/send-result?phone=P&ok=1|0         the result of P's submitted send rental comes now\n"
           "  /_sim/delays?sms=MS&send=MS              SMS and send-result delays (either; -1: only on "
           "request)\n"
           "  /_sim/fault?path=P&kind=K[&times=N]      make path P (\"*\": every path) misbehave, for N "
           "requests or\n"
           "                                           until cleared; K is one of\n"
           "      no-answer                            close the connection without answering\n"
           "      delay&ms=MS                          answer normally after MS milliseconds\n"
           "      cut-body                             promise 64 bytes more than sent, send half, close\n"
           "      garbage                              200 with random bytes that are not GBK\n"
           "      error-status&status=S[&body=B]       answer status S with body B (percent-encoded UTF-8)\n"
           "  /_sim/clear-faults[?path=P]              remove the fault of P, or every fault\n"
           "  /_sim/requests  /_sim/clear-requests  /_sim/rentals\n";
}

// Accepts a whole decimal number from -1000000 to 1000000 and leaves out untouched on failure.
// strtol stops at the first character it cannot use, so "30x" leaves end on the x and is refused.
// The empty string needs its own test because end then already stands on the terminator. A value
// too large for long comes back as LONG_MAX or LONG_MIN, which the range test refuses before the
// narrowing cast.
bool toInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!s[0] || *end || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    sim::Options o;
    o.portOffset = 18000;
    o.webPort = 18080;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](int& out) {
            if (i + 1 >= argc || !toInt(argv[i + 1], out)) {
                std::cerr << "lanque-platform: " << a << " needs a number\n";
                std::exit(2);
            }
            ++i;
        };
        if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else if (a == "--address") {
            if (i + 1 >= argc) {
                std::cerr << "lanque-platform: --address needs a value\n";
                return 2;
            }
            o.address = argv[++i];
        } else if (a == "--port-offset") {
            value(o.portOffset);
        } else if (a == "--web-port") {
            value(o.webPort);
        } else if (a == "--sms-delay-ms") {
            value(o.smsDelayMs);
        } else if (a == "--send-result-delay-ms") {
            value(o.sendResultDelayMs);
        } else if (a == "--threads") {
            value(o.threads);
        } else if (a == "--no-demo") {
            o.demoData = false;
        } else if (a == "--channel-utf8") {
            o.channelRepliesUtf8 = true;
        } else {
            std::cerr << "lanque-platform: unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }

    // Block the stop signals in every thread; the main thread waits for them.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    sim::Platform platform(o);
    if (!platform.start()) {
        std::cerr << "lanque-platform: cannot listen on " << o.address << " (web port " << o.webPort
                  << ", service ports + " << o.portOffset
                  << "); the address must be in 127.0.0.0/8 and the ports free\n";
        return 1;
    }
    std::cout << "lanque-platform: web host " << platform.webHost() << ", API host " << platform.apiHost()
              << ", port offset " << platform.portOffset() << "\n";
    std::cout << "server list: http://" << platform.webHost() << "/1/1.txt\n";
    if (o.demoData) {
        std::cout << "demo account: demo01 / demo123   (merchant account: shop01 / shop123)\n";
    }
    std::cout << "Ctrl+C stops." << std::endl;

    int sig = 0;
    sigwait(&set, &sig);
    std::cout << "lanque-platform: stopping" << std::endl;
    platform.stop();
    return 0;
}
