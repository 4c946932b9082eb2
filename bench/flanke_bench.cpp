// Cost of the decoder's edge handler: an ordinary edge, and a minute mark that validates,
// shifts and offers its telegram to the clock setter.
#include <benchmark/benchmark.h>

#include <chrono>

#include "main/fake_services.h"
#include "main/main_form.h"
#include "signal_generator/generate.h"

namespace {

using namespace std::chrono;
namespace sg = signal_generator;

struct Bench : FakeServices {
    TMainForm form{Services()};

    Bench() {
        counter.frequency = 1000;
        form.MilliSec_reset();
    }
};

void BM_FlankePerEdge(benchmark::State& state) {
    sg::GeneratorOptions options;
    options.start = sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h}};
    options.duration = 30min;
    const auto edges = sg::GenerateEdges(options);
    Bench b;
    size_t i = 0;
    int64_t offset = 0;
    for (auto _ : state) {
        if (i == edges.size()) {
            i = 0;
            offset += edges.back() + 1000;
        }
        b.counter.ticks = offset + edges[i++];
        b.form.Flanke();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlankePerEdge);

void BM_FlankeMinuteMark(benchmark::State& state) {
    Bench b;
    b.form.FMaxDiff = 0;
    b.form.FSummerOffset = -1;
    // The 14 July 2004 10:37 summer-time minute as the accumulator holds it at its mark.
    const SYSTEMTIME full{4, 7, 3, 14, 10, 37, 59, 0};
    const SYSTEMTIME previous{2004, 7, 3, 14, 9, 35, 0, 0};
    for (auto _ : state) {
        b.form.FTelegram = full;
        b.form.FMinuteOnes = 6;
        b.form.FHourOnes = 2;
        b.form.FDateOnes = 8;
        b.form.FSummerTime = true;
        b.form.FLastGood = previous;
        b.form.FRedraw = false;
        b.clock.now = 38182.5;  // far off: the clock is set every time
        b.counter.ticks += 1900;
        b.form.Flanke();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlankeMinuteMark);

}  // namespace
