// Cost of the edge handler in the reception mode that follows the grid of seconds, beside the
// interval decoder's: the same thirty minutes, once clean and once with a spike every two
// seconds, minute marks, telegram checks and clock setter included.
#include <benchmark/benchmark.h>

#include <chrono>

#include "main/fake_services.h"
#include "main/main_form.h"
#include "signal_generator/generate.h"

namespace {

using namespace std::chrono;
namespace sg = signal_generator;

std::vector<int64_t> HalfHour(bool spikes) {
    sg::GeneratorOptions options;
    options.start = sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h}};
    options.duration = 30min;
    if (spikes) {
        for (int64_t ms = 1'300; ms < 30 * 60'000; ms += 2'017) {
            options.spikes.push_back({ms, 25});
        }
    }
    return sg::GenerateEdges(options);
}

void RunEdges(benchmark::State& state, int reception, bool spikes) {
    const auto edges = HalfHour(spikes);
    FakeServices services;
    services.counter.frequency = 1000;
    TMainForm form{services.Services()};
    form.FReception = reception;
    form.MilliSec_reset();
    size_t i = 0;
    int64_t offset = 0;
    for (auto _ : state) {
        if (i == edges.size()) {
            i = 0;
            offset += edges.back() + 1000;
        }
        services.counter.ticks = offset + edges[i++];
        form.Flanke();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GridFlankePerEdge(benchmark::State& state) {
    RunEdges(state, 1, false);
}
BENCHMARK(BM_GridFlankePerEdge);

void BM_GridFlankePerEdgeWithSpikes(benchmark::State& state) {
    RunEdges(state, 1, true);
}
BENCHMARK(BM_GridFlankePerEdgeWithSpikes);

void BM_IntervalFlankePerEdgeWithSpikes(benchmark::State& state) {
    RunEdges(state, 0, true);
}
BENCHMARK(BM_IntervalFlankePerEdgeWithSpikes);

}  // namespace
