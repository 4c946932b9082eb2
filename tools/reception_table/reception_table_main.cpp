// vardel-reception-table: runs both reception modes on generated signals with faults and
// prints, per fault mix and seed, the good telegrams per hour and every wrong time that was
// shown or would have set the clock. Usage: vardel-reception-table [MINUTES [SEEDS]]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "fault_mix.h"
#include "platform/file_store.h"
#include "replay/replay_options.h"
#include "replay/replay_session.h"
#include "replay/report_json.h"
#include "signal_generator/generate.h"

namespace sg = signal_generator;

namespace {

// The settings file of one run, held in memory.
class SettingsInMemory : public FileStore {
  public:
    explicit SettingsInMemory(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> ReadAll(const std::string&) override { return text_; }
    bool Exists(const std::string&) override { return true; }
    bool ReplaceAtomically(const std::string&, const std::string& content) override {
        text_ = content;
        return true;
    }

  private:
    std::string text_;
};

struct Tally {
    int good = 0;        // shown and right
    int wrongShown = 0;  // shown and not the time sent
    int wrongSet = 0;    // set the clock to a time that was not the time sent
};

// "YYYY-MM-DD HH:MM" of the time the minute beginning at or just before `t` describes.
std::string SentAt(const sg::GeneratedSignal& signal, int64_t t) {
    const sg::MinuteRecord* best = nullptr;
    for (const auto& m : signal.minutes) {
        if (m.end_ms <= t + 100 && (best == nullptr || m.end_ms > best->end_ms)) {
            best = &m;
        }
    }
    if (best == nullptr) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, "\"%04d-%02u-%02u %02d:%02d\"",
                  static_cast<int>(best->sent.date.year()),
                  static_cast<unsigned>(best->sent.date.month()),
                  static_cast<unsigned>(best->sent.date.day()), best->sent.hour, best->sent.minute);
    return text;
}

Tally Run(const sg::GeneratedSignal& signal, int reception) {
    SettingsInMemory files("[TimeSettings]\nEmpfang=" + std::to_string(reception) + "\n");
    ReplayOptions options;
    options.settingsFile = "Vardel.ini";
    options.startLocalMs = ParseStartTime("2012-01-10 01:00:00");
    options.clockRight = true;
    std::ostringstream out;
    {
        ReplaySession session(options, files, out);
        for (const int64_t t : signal.EdgeTimes()) {
            session.Edge(t);
        }
        session.Finish();
    }
    Tally tally;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (ReportField(line, "valid") != "true") {
            continue;
        }
        const bool right =
            ReportField(line, "telegram") == SentAt(signal, std::stoll(ReportField(line, "t")));
        tally.good += right ? 1 : 0;
        tally.wrongShown += right ? 0 : 1;
        tally.wrongSet += !right && ReportField(line, "clock_set") == "true" ? 1 : 0;
    }
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t minutes = argc > 1 ? std::atoll(argv[1]) : 60;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (minutes < 2 || seeds < 1) {
        std::fprintf(stderr, "usage: vardel-reception-table [MINUTES [SEEDS]]\n");
        return 2;
    }
    const double hours = static_cast<double>(minutes) / 60.0;
    std::printf("Good telegrams per hour (%lld minutes per run), and wrong times shown / set.\n\n",
                static_cast<long long>(minutes));
    std::printf(
        "| faults | seed | Empfang=0 good/h | wrong shown/set | Empfang=1 good/h | "
        "wrong shown/set |\n|---|---|---|---|---|---|\n");
    for (const FaultMix& mix : StandardMixes()) {
        for (int seed = 1; seed <= seeds; ++seed) {
            const auto signal =
                sg::Generate(FaultySignal(mix, static_cast<uint64_t>(seed), minutes));
            const Tally a = Run(signal, 0);
            const Tally b = Run(signal, 1);
            std::printf("| %s | %d | %.1f | %d / %d | %.1f | %d / %d |\n", mix.name.c_str(), seed,
                        a.good / hours, a.wrongShown, a.wrongSet, b.good / hours, b.wrongShown,
                        b.wrongSet);
        }
    }
    return 0;
}
