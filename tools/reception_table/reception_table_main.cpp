// vardel-reception-table: runs both reception modes on generated signals with faults, with the
// PC's clock hours off and its counter 200 ppm fast, and prints per fault mix and seed the good
// telegrams and every wrong time that was shown, set or sent to a time daemon.
// Usage: vardel-reception-table [MINUTES [SEEDS]]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fault_mix.h"
#include "reception_run.h"

namespace {

constexpr int32_t kCounterPpm = 200;
constexpr int64_t kThirtyDays = 30 * 24 * 60;

std::string Counts(const Tally& t) {
    return std::to_string(t.good) + " | " + std::to_string(t.wrongShown) + " / " +
           std::to_string(t.wrongSet) + " / " + std::to_string(t.wrongSent);
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t minutes = argc > 1 ? std::atoll(argv[1]) : kThirtyDays;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 1;
    if (minutes < 2 || seeds < 1) {
        std::fprintf(stderr, "usage: vardel-reception-table [MINUTES [SEEDS]]\n");
        return 2;
    }
    std::printf(
        "Good telegrams in %lld minutes per run, and wrong times shown / set / sent "
        "(PC counter %d ppm fast).\n\n",
        static_cast<long long>(minutes), kCounterPpm);
    std::printf(
        "| faults | seed | Empfang=0 good | wrong shown / set / sent | Empfang=1 good | "
        "wrong shown / set / sent |\n|---|---|---|---|---|---|\n");
    for (const FaultMix& mix : StandardMixes()) {
        for (int seed = 1; seed <= seeds; ++seed) {
            const auto signal = FaultySignal(mix, static_cast<uint64_t>(seed), minutes);
            const Tally a = RunReception(signal, minutes, 0, kCounterPpm);
            const Tally b = RunReception(signal, minutes, 1, kCounterPpm);
            std::printf("| %s | %d | %s | %s |\n", mix.name.c_str(), seed, Counts(a).c_str(),
                        Counts(b).c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}
