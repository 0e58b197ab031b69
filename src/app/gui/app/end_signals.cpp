#include "app/end_signals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace app {
namespace {
// The write end is used from the signal handler, which may only call async-signal-safe functions.
int signalPipe[2] = {-1, -1};
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int signal) {
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}
}  // namespace

EndSignals::EndSignals(std::function<void()> onEnd, QObject* parent)
    : QObject(parent), onEnd_(std::move(onEnd)) {
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kEndSignals) ::sigaction(s, &action, nullptr);
}

EndSignals::~EndSignals() {
    for (const int s : kEndSignals) std::signal(s, SIG_DFL);
}

void EndSignals::readSignal() {
    char byte = 0;
    if (::read(signalPipe[0], &byte, 1) != 1 || handling_) return;
    handling_ = true;
    if (onEnd_) onEnd_();
    handling_ = false;
}

}  // namespace app
