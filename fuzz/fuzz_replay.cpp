// vardel-replay's options, settings file and edge list on any bytes: what the options take is
// exactly a strict start time and an until time the replay can show; the edges read are the
// numbers on their lines; a replay costs a bounded number of ticks per edge, however long its
// silences, and writes one line per minute mark plus a closing one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/fake/fake_file_store.h"
#include "replay/edge_reader.h"
#include "replay/replay_options.h"
#include "replay/replay_session.h"

namespace {

// Unlike assert, this also checks in builds with NDEBUG; the abort makes libFuzzer report the
// input as a crash.
void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// Fields are padded with zeros and milliseconds dropped, so the result can be compared character
// by character with the text of an option.
std::string WallClockText(int64_t ms) {
    const SYSTEMTIME t = SystemTimeFromEpochMs(ms);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{t.wYear},
                  unsigned{t.wMonth}, unsigned{t.wDay}, unsigned{t.wHour}, unsigned{t.wMinute},
                  unsigned{t.wSecond});
    return text;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

// Options and settings are drawn first and the edge list gets the bytes left over. Input that the
// option parser or the edge reader refuses ends the run normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> args;
    std::optional<std::string> start;  // the last one given counts
    const int options = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < options; ++i) {
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                start = in.ConsumeRandomLengthString(24);
                args.insert(args.end(), {"--start", *start});
                break;
            case 1:
                args.insert(args.end(), {"--until", in.ConsumeRandomLengthString(24)});
                break;
            default:
                args.push_back("--no-clock-right");
                break;
        }
    }
    // The file's key in the fake store and the option's value must be the same name for the replay
    // to find these bytes.
    const bool withSettings = in.ConsumeBool();
    FakeFileStore files;
    if (withSettings) {
        files.files["Vardel.ini"] = in.ConsumeRandomLengthString(256);
        args.insert(args.end(), {"--settings", "Vardel.ini"});
    }
    const std::string edges = in.ConsumeRemainingBytesAsString();

    ReplayOptions parsed;
    try {
        parsed = ParseReplayOptions(args);
    } catch (const UsageError&) {
        return 0;
    }
    if (start) {
        // Formatting the parsed time must give back the exact text: if 2004-7-14 10:00:00 were
        // accepted, it would come back as 2004-07-14 10:00:00 and fail here.
        Require(WallClockText(parsed.startLocalMs) == *start, "a start time is taken as written");
    }
    // The limit follows from the start time, and bounds both the until time and the edges read
    // below.
    const int64_t last = LastReplayMs(parsed.startLocalMs);
    Require(!parsed.untilMs || (*parsed.untilMs >= 0 && *parsed.untilMs <= last),
            "--until lies within what a replay can show");

    std::istringstream input(edges);
    EdgeReader reader(input, last);
    std::ostringstream out;
    ReplaySession session(parsed, files, out);
    int64_t edgeCount = 0;
    try {
        int64_t previous = 0;
        while (const auto t = reader.Next()) {
            // Equal times may follow each other; as previous starts at 0, a negative first edge
            // fails too.
            Require(*t >= previous && *t <= last, "edges ascend within what can be shown");
            previous = *t;
            session.Edge(*t);
            ++edgeCount;
        }
    } catch (const EdgeInputError&) {
        // A refused edge list skips Finish, so the checks on ticks and lines below apply to lists
        // read to their end.
        return 0;
    }
    session.Finish();
    // The bound counts edges, not milliseconds: 10 edges allow 44 ticks however far apart they
    // lie, and an empty list allows 4 for finishing.
    Require(session.TicksRun() <= 4 * (edgeCount + 1), "a silence costs a few ticks");
    const std::string text = out.str();
    Require(!text.empty() && text.back() == '\n', "every line is ended");
    // Three minute marks, for example, must give four line ends; with no marks the closing line
    // stands alone.
    Require(Count(text, "\n") == Count(text, "{\"t\": ") + 1, "one line per mark and one more");
    Require(text.rfind("{\"end\": true", text.size() - 2) != std::string::npos &&
                Count(text, "{\"end\": true") == 1,
            "the closing line comes last");
    return 0;
}
