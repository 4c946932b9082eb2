#include "reception_run.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/file_store.h"
#include "replay/replay_options.h"
#include "replay/replay_session.h"
#include "replay/report_json.h"
#include "signal_generator/signal_generator.h"

namespace sg = signal_generator;
using namespace std::chrono;

namespace {

constexpr int64_t kMinuteMs = 60'000;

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

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

// "YYYY-MM-DD HH:MM" with quotes, as a report line writes it: German time at `utcMs`.
std::string GermanMinute(int64_t utcMs) {
    const sg::GermanTime g = sg::ToGermanTime(sg::UtcTime{milliseconds{utcMs}});
    const auto day = floor<days>(g.local);
    const year_month_day ymd{day};
    const hh_mm_ss hms{g.local - day};
    char text[32];
    std::snprintf(text, sizeof text, "\"%04d-%02u-%02u %02d:%02d\"", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()));
    return text;
}

// Checks the report lines written so far against the signal that starts at `startUtcMs`.
void Check(const std::string& lines, int64_t startUtcMs, Tally& tally) {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        if (ReportField(line, "sample") == "true") {
            const int64_t t = std::stoll(ReportField(line, "t"));
            const int64_t utc = std::stoll(ReportField(line, "utc"));
            const bool right = t >= 0 && utc == FloorDiv(startUtcMs + t + 500, 1000) &&
                               ReportField(line, "leap") == "false";
            tally.samples += right ? 1 : 0;
            tally.wrongSent += right ? 0 : 1;
            continue;
        }
        if (ReportField(line, "valid") != "true") {
            continue;
        }
        // The minute that began at the mark: the edge may come early (a spike shortens the minute
        // gap) or up to a second late (the pulse of second 0 lost).
        const int64_t t = std::stoll(ReportField(line, "t"));
        const int64_t minute = FloorDiv(startUtcMs + t + 500, kMinuteMs);
        const bool right = ReportField(line, "telegram") == GermanMinute(minute * kMinuteMs);
        tally.good += right ? 1 : 0;
        tally.wrongShown += right ? 0 : 1;
        const bool set = ReportField(line, "clock_set") == "true";
        tally.set += right && set ? 1 : 0;
        tally.wrongSet += !right && set ? 1 : 0;
    }
}

}  // namespace

Tally RunReception(const sg::GeneratorOptions& signal, int64_t minutes, int reception,
                   int32_t counterPpm) {
    SettingsInMemory files("[TimeSettings]\nEmpfang=" + std::to_string(reception) + "\n");
    ReplayOptions options;
    options.settingsFile = "Vardel.ini";
    options.startLocalMs = ParseStartTime("2012-03-10 04:27:13");  // hours off
    options.clockRight = true;
    options.samples = true;
    options.counterPpm = counterPpm;

    const int64_t startUtcMs = sg::StartInstant(signal).time_since_epoch().count();
    const int64_t endMs = minutes * kMinuteMs;
    Tally tally;
    std::ostringstream out;
    ReplaySession session(options, files, out);
    sg::SignalGenerator generator(signal);
    for (bool more = true; more;) {
        const sg::MinuteChunk chunk = generator.NextMinute();
        for (const sg::SignalEdge& edge : chunk.edges) {
            if (edge.t_ms > endMs) {
                more = false;
                break;
            }
            if (edge.t_ms >= 0) {
                session.Edge(edge.t_ms);
            }
        }
        Check(out.str(), startUtcMs, tally);
        out.str({});
    }
    session.Finish();
    Check(out.str(), startUtcMs, tally);
    return tally;
}
