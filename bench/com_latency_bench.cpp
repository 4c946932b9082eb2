// Latency from a modem-line change to its handler on the user-interface thread: the fake
// device completes the event thread's wait, the hand-over nudges the Qt event loop, and the
// loop runs the dispatch. Reported as counters (microseconds) over 10,000 changes, once idle
// and once with a busy loop on every core.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "bench_application.h"
#include "busy_loops.h"
#include "comms/com_port.h"
#include "platform/fake/fake_comm_device.h"
#include "platform/fake/fake_error_reporter.h"
#include "platform/hand_over.h"
#include "platform/posix/posix_thread_priority.h"
#include "platform/qt/qt_hand_over_server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChanges = 10000;
// Edges of the time signal come 100 ms and more apart; a gap lets the threads fall idle
// between changes, as they do in the program.
constexpr auto kGap = std::chrono::microseconds(300);

void CtsToHandler(benchmark::State& state, int busyThreads) {
    BenchApplication();
    FakeCommDevice device;
    HandOver handOver;
    FakeErrorReporter reporter;
    PosixThreadPriority priority;
    QtHandOverServer server(handOver);
    TComPort port{ComPortServices{device, handOver, reporter, priority}};
    port.Events = EventBit(evRxChar) | EventBit(evCTS);  // a receiver on CTS

    std::atomic<Clock::rep> sentAt{0};
    std::vector<double> samples;
    samples.reserve(kChanges);
    QEventLoop loop;
    port.OnCTS = [&](TComPort*, bool) {
        const auto now = Clock::now().time_since_epoch().count();
        samples.push_back(static_cast<double>(now - sentAt.load()) / 1000.0);
        if (samples.size() == kChanges) {
            loop.quit();
        }
    };
    port.Open();
    BusyLoops busy(busyThreads);

    for (auto _ : state) {
        samples.clear();
        // Every completed wait is followed by the next one: change i goes to wait done + i + 1.
        const int done = device.WaitsCompleted();
        std::thread injector([&] {
            for (int i = 0; i < kChanges; ++i) {
                device.AwaitWaitsBegun(done + i + 1);  // one change per wait
                std::this_thread::sleep_for(kGap);
                sentAt = Clock::now().time_since_epoch().count();
                device.ChangeCts(i % 2 == 0);
            }
        });
        loop.exec();
        injector.join();
    }
    port.Close();

    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[static_cast<size_t>(q * (samples.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = samples.back();
    state.counters["changes"] = static_cast<double>(samples.size());
}

void BM_ComCtsLatencyIdle(benchmark::State& state) {
    CtsToHandler(state, 0);
}
void BM_ComCtsLatencyLoaded(benchmark::State& state) {
    CtsToHandler(state, static_cast<int>(std::thread::hardware_concurrency()));
}

BENCHMARK(BM_ComCtsLatencyIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComCtsLatencyLoaded)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
