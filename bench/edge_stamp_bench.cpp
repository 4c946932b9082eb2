// Where and how late a modem-line change is stamped, and how long the stamp then takes to
// become a sample in the shared memory. A scripted driver behind the ioctl seam plays the
// kernel: the bench notes the time it wakes the TIOCMIWAIT thread, and the stamp, the thread
// that took it and the moment the sample was written are noted on their way through the real
// serial device, the port's event thread, the hand-over and the Qt event loop. Reported as
// counters (microseconds, median and 99th percentile), once with TIOCMIWAIT and once with the
// 2 ms polling fallback of a driver that refuses it, idle and with a busy loop on every core;
// beside them, what a bare thread woken the same way takes, the system's own share.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "bench_application.h"
#include "busy_loops.h"
#include "comms/com_port.h"
#include "platform/fake/fake_error_reporter.h"
#include "platform/hand_over.h"
#include "platform/posix/clock_edge_stamper.h"
#include "platform/posix/posix_comm_device.h"
#include "platform/posix/posix_thread_priority.h"
#include "platform/posix/pseudo_terminal.h"
#include "platform/posix/scripted_modem.h"
#include "platform/qt/qt_hand_over_server.h"
#include "timeservice/shm_time.h"

namespace {

constexpr int kChanges = 2000;

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The machine's stamper, noting on which thread it stamped.
class NotingStamper : public EdgeStamper {
  public:
    EdgeStamp Stamp() override {
        thread.store(gettid());
        return real_.Stamp();
    }
    std::atomic<pid_t> thread{0};

  private:
    ClockEdgeStamper real_;
};

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

void WakeToSample(benchmark::State& state, bool waitRefused, int busyThreads) {
    BenchApplication();
    PseudoTerminal pty;
    if (!pty.Valid()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    ScriptedModem modem({.waitRefused = waitRefused});
    // The thread the driver woke from TIOCMIWAIT, for comparing with the stamping one.
    std::atomic<pid_t> woken{0};
    PosixCalls calls = modem.Calls();
    calls.ioctl = [inner = calls.ioctl, &woken](int fd, unsigned long request, void* argument) {
        const int result = inner(fd, request, argument);
        if (request == TIOCMIWAIT && result == 0) {
            woken.store(gettid());
        }
        return result;
    };
    NotingStamper stamper;
    PosixCommDevice device(pty.ProgramDir(), calls, PortPlaces{}, &stamper);
    HandOver handOver;
    FakeErrorReporter reporter;
    PosixThreadPriority priority;
    QtHandOverServer server(handOver);
    TComPort port{{.device = device,
                   .handOver = handOver,
                   .reporter = reporter,
                   .priority = priority,
                   .stamper = &stamper}};
    port.Port = PseudoTerminal::kPort;
    port.Events = EventBit(evCTS);

    std::atomic<int64_t> wokeAt{0};
    std::vector<double> toStamp;
    std::vector<double> toWrite;
    int inWokenThread = 0;
    ShmTime segment{};
    std::mutex mutex;
    std::condition_variable handledCv;
    int handled = 0;
    QEventLoop loop;
    port.OnCTS = [&](TComPort* sender, bool) {
        const EdgeStamp stamp = sender->EventStamp();
        WriteShmSample(segment, {stamp.realtimeNs, stamp.realtimeNs, LeapWarning::kNone});
        const int64_t written = MonotonicNs();
        toStamp.push_back(static_cast<double>(stamp.counter - wokeAt.load()) / 1000.0);
        toWrite.push_back(static_cast<double>(written - stamp.counter) / 1000.0);
        inWokenThread += !waitRefused && stamper.thread.load() == woken.load();
        {
            std::lock_guard lock(mutex);
            ++handled;
        }
        handledCv.notify_all();
        if (toStamp.size() == kChanges) {
            loop.quit();
        }
    };
    try {
        port.Open();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    BusyLoops busy(busyThreads);

    for (auto _ : state) {
        std::thread kernel([&] {
            // Edges come 100 ms and more apart; a gap lets every thread fall asleep again,
            // and an uneven one meets the 2 ms polls at every phase.
            std::mt19937 random(26);
            std::uniform_int_distribution<int> gapUs(3000, 5000);
            for (int i = 0; i < kChanges; ++i) {
                std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));
                wokeAt = MonotonicNs();
                modem.Change(TIOCM_CTS);
                std::unique_lock lock(mutex);
                handledCv.wait(lock, [&] { return handled > i; });
            }
        });
        loop.exec();
        kernel.join();
    }
    port.Close();

    state.counters["wake_to_stamp_median_us"] = Quantile(toStamp, 0.5);
    state.counters["wake_to_stamp_p99_us"] = Quantile(toStamp, 0.99);
    state.counters["stamp_to_write_median_us"] = Quantile(toWrite, 0.5);
    state.counters["stamp_to_write_p99_us"] = Quantile(toWrite, 0.99);
    state.counters["stamped_in_woken_thread"] =
        static_cast<double>(inWokenThread) / static_cast<double>(toStamp.size());
    state.counters["changes"] = static_cast<double>(toStamp.size());
}

// The system's own share: a bare thread blocked in poll on an eventfd, woken the way the
// scripted driver wakes the TIOCMIWAIT thread, reading the clock as it returns.
void BM_EdgeStampBareWakeup(benchmark::State& state) {
    const int fd = eventfd(0, EFD_CLOEXEC);
    std::atomic<int64_t> wokeAt{0};
    std::vector<double> toStamp;
    std::mutex mutex;
    std::condition_variable handledCv;
    int handled = 0;
    for (auto _ : state) {
        std::thread waiter([&] {
            for (int i = 0; i < kChanges; ++i) {
                pollfd p{fd, POLLIN, 0};
                poll(&p, 1, -1);
                const int64_t stamped = MonotonicNs();
                uint64_t value = 0;
                [[maybe_unused]] auto n = read(fd, &value, sizeof value);
                toStamp.push_back(static_cast<double>(stamped - wokeAt.load()) / 1000.0);
                {
                    std::lock_guard lock(mutex);
                    ++handled;
                }
                handledCv.notify_all();
            }
        });
        std::mt19937 random(26);
        std::uniform_int_distribution<int> gapUs(3000, 5000);
        for (int i = 0; i < kChanges; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));
            wokeAt = MonotonicNs();
            const uint64_t one = 1;
            [[maybe_unused]] auto n = write(fd, &one, sizeof one);
            std::unique_lock lock(mutex);
            handledCv.wait(lock, [&] { return handled > i; });
        }
        waiter.join();
    }
    close(fd);
    state.counters["wake_to_stamp_median_us"] = Quantile(toStamp, 0.5);
    state.counters["wake_to_stamp_p99_us"] = Quantile(toStamp, 0.99);
}

void BM_EdgeStampTiocmiwaitIdle(benchmark::State& state) {
    WakeToSample(state, false, 0);
}
void BM_EdgeStampTiocmiwaitLoaded(benchmark::State& state) {
    WakeToSample(state, false, static_cast<int>(std::thread::hardware_concurrency()));
}
void BM_EdgeStampPollingIdle(benchmark::State& state) {
    WakeToSample(state, true, 0);
}

BENCHMARK(BM_EdgeStampBareWakeup)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EdgeStampTiocmiwaitIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EdgeStampTiocmiwaitLoaded)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EdgeStampPollingIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
