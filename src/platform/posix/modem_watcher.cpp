#include "platform/posix/modem_watcher.h"

#include <linux/serial.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <system_error>

#include "platform/edge_stamper.h"

namespace {

void IgnoreWakeSignal(int) {}

// A real-time signal of our own whose handler does nothing: its only effect is that the
// blocking ioctl returns EINTR (no SA_RESTART).
int WakeSignal() {
    static const int signal = [] {
        const int s = SIGRTMIN + 3;
        struct sigaction action {};
        action.sa_handler = IgnoreWakeSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(s, &action, nullptr);
        return s;
    }();
    return signal;
}

// More changes than the port's thread can fall behind by between two looks; the first ones
// are those that matter.
constexpr size_t kMaxSeen = 16;

}  // namespace

ModemWatcher::ModemWatcher(const PosixCalls& calls, int fd, std::function<int()> lines,
                           EdgeStamper* stamper)
    : calls_(calls), fd_(fd), lines_(std::move(lines)), stamper_(stamper) {
    WakeSignal();
    notifyFd_ = calls_.eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (notifyFd_ < 0) {
        refused_ = true;  // without a way to tell, poll the lines
        return;
    }
    // The baseline is taken here, before the caller looks at the lines again, so that no
    // change falls between the caller's look and the thread's first one.
    try {
        thread_ = std::thread([this, seen = Snapshot()] { Run(seen); });
    } catch (const std::system_error&) {
        // No thread to wait in TIOCMIWAIT: the lines are polled, and the descriptor goes.
        calls_.close(notifyFd_);
        notifyFd_ = -1;
        refused_ = true;
    }
}

ModemWatcher::~ModemWatcher() {
    if (thread_.joinable()) {
        stopping_ = true;
        std::unique_lock lock(mutex_);
        while (!ended_) {
            pthread_kill(thread_.native_handle(), WakeSignal());
            endedCv_.wait_for(lock, std::chrono::milliseconds(1));
        }
        lock.unlock();
        thread_.join();
    }
    if (notifyFd_ >= 0) {
        calls_.close(notifyFd_);
    }
}

void ModemWatcher::Notify() {
    const uint64_t one = 1;
    calls_.write(notifyFd_, &one, sizeof one);
}

void ModemWatcher::Drain() {
    uint64_t count = 0;
    calls_.read(notifyFd_, &count, sizeof count);
}

void ModemWatcher::Keep(const EdgeStamp& stamp, const LineMark& lines) {
    if (!stamp.valid) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (seen_.size() < kMaxSeen) {
        seen_.push_back({stamp, lines});
    }
}

EdgeStamp ModemWatcher::TakeStamp(const LineMark& reported) {
    std::lock_guard lock(mutex_);
    EdgeStamp stamp;
    // A stamp whose lines were reported already came in after the look that reported them.
    for (const Seen& s : seen_) {
        if (s.lines != reported) {
            stamp = s.stamp;
            break;
        }
    }
    seen_.clear();
    return stamp;
}

// Same as the port's own look (MarkOf a LineState), with one ioctl where the counters are kept.
LineMark ModemWatcher::Snapshot() {
    serial_icounter_struct counts{};
    if (calls_.ioctl(fd_, TIOCGICOUNT, &counts) == 0) {
        return {counts.cts, counts.dsr, counts.rng, counts.dcd, 0};
    }
    int levels = 0;
    if (calls_.ioctl(fd_, TIOCMGET, &levels) == 0) {
        return {0, 0, 0, 0, levels & (TIOCM_CTS | TIOCM_DSR | TIOCM_RNG | TIOCM_CD)};
    }
    return {};
}

void ModemWatcher::Run(LineMark seen) {
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, WakeSignal());
    pthread_sigmask(SIG_UNBLOCK, &wake, nullptr);
    if (stamper_ != nullptr) {
        stamper_->EnterStampingThread();
    }

    auto stamp = [this] { return stamper_ != nullptr ? stamper_->Stamp() : EdgeStamp{}; };
    while (!stopping_) {
        const LineMark now = Snapshot();
        if (now != seen) {
            // Changed while no ioctl was waiting: this is the earliest we know of it.
            Keep(stamp(), now);
            seen = now;
            Notify();
        }
        int lines = lines_();
        if (lines == 0) {
            lines = TIOCM_CTS | TIOCM_DSR | TIOCM_RNG | TIOCM_CD;
        }
        if (calls_.ioctl(fd_, TIOCMIWAIT, reinterpret_cast<void*>(static_cast<intptr_t>(lines))) ==
            0) {
            const EdgeStamp woke = stamp();  // before anything else
            seen = Snapshot();
            Keep(woke, seen);
            Notify();
        } else if (errno != EINTR) {
            refused_ = true;
            Notify();
            break;
        }
    }
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    endedCv_.notify_all();
}
