#pragma once

#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/fake/await_deadline.h"
#include "platform/posix/posix_calls.h"

// The real system calls, except that the modem-line ioctls, which a pseudo-terminal refuses,
// are played from here: the test changes the input lines and counts line errors, and a
// TIOCMIWAIT in progress wakes as a serial driver's would (a signal still interrupts it).
// The poll calls are counted with their time-outs, so a test can tell which way the wait
// went and make its change only once the wait blocks.
class ScriptedModem {
  public:
    struct Options {
        bool waitRefused = false;    // TIOCMIWAIT gives ENOTTY
        bool countsRefused = false;  // TIOCGICOUNT gives ENOTTY
    };

    explicit ScriptedModem(Options options) : options_(options) {
        wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    ScriptedModem() : ScriptedModem(Options{}) {}
    ~ScriptedModem() { ::close(wake_); }

    PosixCalls Calls() {
        PosixCalls calls = RealPosixCalls();
        calls.ioctl = [this](int fd, unsigned long request, void* argument) {
            return Ioctl(fd, request, argument);
        };
        calls.poll = [this](pollfd* fds, nfds_t count, int timeoutMs) {
            {
                std::lock_guard lock(mutex_);
                polls_.push_back(timeoutMs);
            }
            changed_.notify_all();
            return RealPosixCalls().poll(fds, count, timeoutMs);
        };
        return calls;
    }

    // Toggles input `line` (a TIOCM_ bit) and counts the change.
    void Change(int line) {
        {
            std::lock_guard lock(mutex_);
            levels_ ^= line;
            counts_.cts += line == TIOCM_CTS;
            counts_.dsr += line == TIOCM_DSR;
            counts_.rng += line == TIOCM_RNG;
            counts_.dcd += line == TIOCM_CD;
        }
        const uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wake_, &one, sizeof one);
    }
    // Counts a line error or break; it wakes nothing by itself.
    void Count(int serial_icounter_struct::*counter) {
        std::lock_guard lock(mutex_);
        ++(counts_.*counter);
    }
    int Levels() {
        std::lock_guard lock(mutex_);
        return levels_;
    }
    // Blocks until `count` polls with `timeoutMs` have begun in all.
    void AwaitPolls(int count, int timeoutMs) {
        std::unique_lock lock(mutex_);
        AwaitOrStop(
            changed_, lock, [&] { return PollsLocked(timeoutMs) >= count; }, "poll");
    }
    int Polls(int timeoutMs) {
        std::lock_guard lock(mutex_);
        return PollsLocked(timeoutMs);
    }
    int WaitsBegun() {
        std::lock_guard lock(mutex_);
        return waits_;
    }
    // Blocks until `count` TIOCMIWAITs have begun in all.
    void AwaitWaitsBegun(int count) {
        std::unique_lock lock(mutex_);
        AwaitOrStop(
            changed_, lock, [&] { return waits_ >= count; }, "TIOCMIWAIT");
    }

  private:
    int PollsLocked(int timeoutMs) const {
        int n = 0;
        for (int t : polls_) {
            n += t == timeoutMs;
        }
        return n;
    }

    int Ioctl(int fd, unsigned long request, void* argument) {
        switch (request) {
            case TIOCMGET: {
                std::lock_guard lock(mutex_);
                *static_cast<int*>(argument) = levels_;
                return 0;
            }
            case TIOCMBIS:
            case TIOCMBIC: {
                std::lock_guard lock(mutex_);
                const int bits = *static_cast<int*>(argument);
                levels_ = request == TIOCMBIS ? levels_ | bits : levels_ & ~bits;
                return 0;
            }
            case TIOCGICOUNT: {
                std::lock_guard lock(mutex_);
                if (options_.countsRefused) {
                    errno = ENOTTY;
                    return -1;
                }
                *static_cast<serial_icounter_struct*>(argument) = counts_;
                return 0;
            }
            case TIOCMIWAIT: {
                {
                    std::lock_guard lock(mutex_);
                    ++waits_;
                }
                changed_.notify_all();
                if (options_.waitRefused) {
                    errno = ENOTTY;
                    return -1;
                }
                pollfd p{wake_, POLLIN, 0};
                if (::poll(&p, 1, -1) < 0) {
                    return -1;  // EINTR from the stopping signal
                }
                uint64_t value = 0;
                [[maybe_unused]] auto n = ::read(wake_, &value, sizeof value);
                return 0;
            }
            default:
                return RealPosixCalls().ioctl(fd, request, argument);
        }
    }

    const Options options_;
    int wake_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    int levels_ = 0;
    serial_icounter_struct counts_{};
    std::vector<int> polls_;
    int waits_ = 0;
};
