/*
 * Carries a signal out of its handler through a socket pair: OnSignal writes a byte to one end,
 * and a notifier on the other end runs onQuit_ from the event loop. The descriptors are global, so
 * only one instance may exist at a time.
 */
#include "platform/qt/qt_quit_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace {

int g_fds[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_fds[0], &byte, 1);
}

}  // namespace

QtQuitSignals::QtQuitSignals(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0) {
        return;  // no clean shutdown on signals; everything else works
    }
    notifier_ = std::make_unique<QSocketNotifier>(g_fds[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        // Reads until the non-blocking socket is empty, so signals that piled up lead to one
        // onQuit_ call.
        while (::read(g_fds[1], buffer, sizeof buffer) > 0) {
        }
        onQuit_();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(sig, &action, nullptr);
    }
}

QtQuitSignals::~QtQuitSignals() {
    if (!notifier_) {
        return;
    }
    // Default handling comes back before the descriptors close, as OnSignal writes to them.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(sig, SIG_DFL);
    }
    notifier_.reset();
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}
