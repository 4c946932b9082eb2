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
            const bool right = t >= 0 && utc == FloorDiv(startUtcMs + t + 500, 1000);
            tally.samples += right ? 1 : 0;
            tally.wrongSent += right ? 0 : 1;
            tally.falseLeap += ReportField(line, "leap") == "false" ? 0 : 1;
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

// The German local time the display lines show, in ms since 1970 of that wall clock; -1 when
// they show none. The time line ends "HH:MM:SS", the date line holds "D.M.YYYY".
int64_t ShownLocalMs(const std::string& timeLine, const std::string& dateLine) {
    int hour = 0;
    int minute = 0;
    int second = 0;
    const size_t colon = timeLine.find(':');
    if (colon < 2 ||
        std::sscanf(timeLine.c_str() + colon - 2, "%d:%d:%d", &hour, &minute, &second) != 3) {
        return -1;
    }
    unsigned day = 0;
    unsigned month = 0;
    int year = 0;
    const size_t dot = dateLine.find('.');
    if (dot == std::string::npos || dot < 2 ||
        std::sscanf(dateLine.c_str() + dot - 2, "%u.%u.%d", &day, &month, &year) != 3) {
        return -1;
    }
    const year_month_day date{std::chrono::year{year} / month / day};
    if (!date.ok()) {
        return -1;
    }
    const sys_days d{date};
    return d.time_since_epoch().count() * 86'400'000 +
           ((int64_t{hour} * 60 + minute) * 60 + second) * 1000;
}

// Looks at the display at `t` ms of the run.
void LookAtDisplay(ReplaySession& session, int64_t t, int64_t startUtcMs, Tally& tally) {
    session.RunTo(t);
    const sg::GermanTime truth = sg::ToGermanTime(sg::UtcTime{milliseconds{startUtcMs + t}});
    const int64_t trueSecond = FloorDiv(truth.local.time_since_epoch().count(), 1000) * 1000;
    const int64_t shown = ShownLocalMs(session.TimeLine(), session.DateLine());
    ++tally.seconds;
    tally.rightSeconds += shown == trueSecond || shown == trueSecond - 1000 ? 1 : 0;
}

}  // namespace

Tally RunReception(const sg::GeneratorOptions& signal, int64_t minutes, int reception,
                   int32_t counterPpm) {
    SettingsInMemory files("[TimeSettings]\nEmpfang=" + std::to_string(reception) + "\n");
    ReplayOptions options;
    options.settingsFile = "Vardel.ini";
    const int64_t startUtcMs = sg::StartInstant(signal).time_since_epoch().count();
    // The PC's clock 3 h 27 min 13 s ahead of the signal's German time.
    options.startLocalMs =
        sg::ToGermanTime(sg::UtcTime{milliseconds{startUtcMs}}).local.time_since_epoch().count() +
        ((3 * 60 + 27) * 60 + 13) * 1000;
    options.clockRight = true;
    options.samples = true;
    options.counterPpm = counterPpm;

    const int64_t endMs = minutes * kMinuteMs;
    Tally tally;
    std::ostringstream out;
    ReplaySession session(options, files, out);
    int64_t lookAt = 500;
    sg::SignalGenerator generator(signal);
    for (bool more = true; more;) {
        const sg::MinuteChunk chunk = generator.NextMinute();
        for (const sg::SignalEdge& edge : chunk.edges) {
            if (edge.t_ms > endMs) {
                more = false;
                break;
            }
            for (; lookAt < edge.t_ms && lookAt <= endMs; lookAt += 1000) {
                LookAtDisplay(session, lookAt, startUtcMs, tally);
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
