// vardel-reception-table: runs both reception modes on generated signals with faults, with the
// PC's clock hours off and its counter 200 ppm fast, and prints per fault mix and seed the good
// telegrams, every wrong time that was shown, set or sent to a time daemon, the samples sent
// with a false leap warning, and how much of the time the display showed the right time.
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
    char right[16];
    std::snprintf(right, sizeof right, "%.1f %%", 100.0 * t.RightFraction());
    return std::to_string(t.good) + " | " + std::to_string(t.wrongShown) + " / " +
           std::to_string(t.wrongSet) + " / " + std::to_string(t.wrongSent) + " | " +
           std::to_string(t.falseLeap) + " | " + right;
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
        "Good telegrams in %lld minutes per run, wrong times shown / set / sent, samples with "
        "a false leap warning, seconds the display was right (PC counter %d ppm fast).\n\n",
        static_cast<long long>(minutes), kCounterPpm);
    std::printf(
        "| faults | seed | Empfang=0 good | wrong shown / set / sent | false leap | display right "
        "| Empfang=1 good | wrong shown / set / sent | false leap | display right |\n"
        "|---|---|---|---|---|---|---|---|---|---|\n");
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
