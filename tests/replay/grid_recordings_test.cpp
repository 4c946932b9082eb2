// Both reception modes on the real receiver recordings, as vardel-replay runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fake/fake_file_store.h"
#include "replay/edge_reader.h"
#include "replay/replay_options.h"
#include "replay/replay_session.h"
#include "replay/report_json.h"

namespace {

namespace fs = std::filesystem;

// One minute mark of the replay's report, cut down to the fields the tests compare.
struct Mark {
    int64_t t = 0;
    bool complete = false;
    bool valid = false;
    bool clockSet = false;
    // Stays 0 unless valid is true, so it may be read only from valid marks.
    int64_t telegramMs = 0;  // the telegram as wall-clock milliseconds

    // Compares all five fields, which lets two whole runs be checked for equality with one vector
    // comparison.
    friend bool operator==(const Mark&, const Mark&) = default;
};

// Feeds the recording edge by edge through a ReplaySession and turns its report lines back into
// marks. Empty settings leave settingsFile unset, so the session runs on its defaults; otherwise
// the text is served from memory as Vardel.ini.
std::vector<Mark> Replay(const fs::path& recording, const std::string& settings) {
    FakeFileStore files;
    ReplayOptions options;
    options.startLocalMs = ParseStartTime("2012-01-10 00:00:00");
    if (!settings.empty()) {
        files.files["Vardel.ini"] = settings;
        options.settingsFile = "Vardel.ini";
    }
    std::ostringstream out;
    ReplaySession session(options, files, out);
    std::ifstream in(recording);
    EdgeReader reader(in);
    while (const auto t = reader.Next()) {
        session.Edge(*t);
    }
    session.Finish();

    std::vector<Mark> marks;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // The closing line is no minute mark and has no time or telegram to parse.
        if (line.find("\"end\"") != std::string::npos) {
            continue;
        }
        Mark m;
        m.t = std::stoll(ReportField(line, "t"));
        m.complete = ReportField(line, "complete") == "true";
        m.valid = ReportField(line, "valid") == "true";
        m.clockSet = ReportField(line, "clock_set") == "true";
        if (m.valid) {
            const std::string telegram = ReportField(line, "telegram");
            // The field still has its quotes: substr(1, 16) skips the opening one and keeps
            // "2012-01-10 01:36". The telegram has no seconds, so ":00" completes it for
            // ParseStartTime.
            m.telegramMs = ParseStartTime(telegram.substr(1, 16) + ":00");
        }
        marks.push_back(m);
    }
    return marks;
}

int Valid(const std::vector<Mark>& marks) {
    int n = 0;
    for (const Mark& m : marks) {
        n += m.valid ? 1 : 0;
    }
    return n;
}

// Every telegram of one recording names the same moment for the recording's start, to the
// second: the mark lies at the telegram's full minute.
int64_t StartOf(const Mark& m) {
    // Adding 500 rounds to the nearest second. A telegram of 01:36 at t=425710 lies 5,760,000 ms
    // after midnight; less t that is 5,334,290 ms, which gives 5334 s, or 01:28:54. A correct
    // telegram one minute later gives the same start.
    return (m.telegramMs - m.t + 500) / 1000;
}

struct Recording {
    std::string name;
    int atLeast;  // good telegrams the robust mode must find
};

class GridRecordings : public ::testing::TestWithParam<Recording> {};

TEST_P(GridRecordings, RobustModeFindsAtLeastAsManyAndNeverAWrongOne) {
    const fs::path file = fs::path(VARDEL_RECORDINGS_DIR) / (GetParam().name + ".edges");
    ASSERT_TRUE(fs::exists(file)) << "recording missing: " << file;
    const auto normal = Replay(file, "");
    // Writing out Empfang=0 must match the default in every mark, not just in the number of good
    // ones.
    EXPECT_TRUE(Replay(file, "[TimeSettings]\nEmpfang=0\n") == normal);
    const auto robust = Replay(file, "[TimeSettings]\nEmpfang=1\n");

    EXPECT_GE(Valid(robust), Valid(normal));
    // The comparison above also holds when both modes find nothing; this floor catches that where
    // it is above 0.
    EXPECT_GE(Valid(robust), GetParam().atLeast);

    // Set once, by the first valid mark of either mode, and kept across both loops, so the two
    // modes are also held against each other.
    std::optional<int64_t> start;
    for (const auto* marks : {&normal, &robust}) {
        SCOPED_TRACE(marks == &normal ? "normal mode" : "robust mode");
        for (const Mark& m : *marks) {
            if (m.valid) {
                if (!start) {
                    start = StartOf(m);
                }
                // A telegram wrong by a single minute moves the start by 60 s, far outside the 2 s
                // allowed for jitter in the marks.
                EXPECT_NEAR(static_cast<double>(StartOf(m)), static_cast<double>(*start), 2.0)
                    << "telegram at t=" << m.t;
            }
        }
    }
    // The clock is set only while the time has been locked for a minute: the mark before
    // showed the time one minute earlier.
    for (size_t i = 0; i < robust.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mark at t=" << robust[i].t);
        if (robust[i].clockSet) {
            // Stops the test before robust[i - 1] would index below the first mark.
            ASSERT_GT(i, 0u);
            EXPECT_TRUE(robust[i - 1].valid);
            EXPECT_NEAR(static_cast<double>(robust[i].t - robust[i - 1].t), 60'000.0, 1'000.0);
        }
    }
}

// A floor of 0 leaves only the comparison with the normal mode, for recordings that need not yield
// a telegram.
INSTANTIATE_TEST_SUITE_P(Recordings, GridRecordings,
                         ::testing::Values(Recording{"dcf77_20s", 0}, Recording{"dcf77_120s", 0},
                                           Recording{"dcf77_480s", 1},
                                           Recording{"dcf77_480s_interrupted", 0},
                                           Recording{"dcf77_480s_pon_interrupted", 0},
                                           Recording{"dcf77_1800s", 26}),
                         [](const auto& tp) { return tp.param.name; });

// The thirty evening minutes of 10 January 2012: consecutive minutes, the first at 01:3x.
TEST(GridRecordings, EveningRecordingGivesConsecutiveMinutesOfTheTenthOfJanuary) {
    const fs::path file = fs::path(VARDEL_RECORDINGS_DIR) / "dcf77_1800s.edges";
    ASSERT_TRUE(fs::exists(file)) << "recording missing: " << file;
    const auto robust = Replay(file, "[TimeSettings]\nEmpfang=1\n");
    const int64_t day = ParseStartTime("2012-01-10 00:00:00");
    // Zero stands for "no valid mark yet"; a real telegram of 2012 cannot have that value.
    int64_t previous = 0;
    for (const Mark& m : robust) {
        SCOPED_TRACE(testing::Message() << "mark at t=" << m.t);
        if (!m.valid) {
            continue;
        }
        EXPECT_GE(m.telegramMs, day);
        EXPECT_LT(m.telegramMs, day + 86'400'000);
        if (previous != 0) {
            EXPECT_EQ((m.telegramMs - previous) % 60'000, 0);
            // Marks without a valid telegram are skipped, so a jump over several minutes passes,
            // but a repeated or earlier minute fails.
            EXPECT_GT(m.telegramMs, previous);
        }
        previous = m.telegramMs;
    }
}

}  // namespace
