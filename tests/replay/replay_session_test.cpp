/*
 * Runs edge lists through a ReplaySession and compares the lines it writes. The signal and the
 * PC's clock start independently: generated edges begin at 10:36:00, while the PC starts at
 * 10:36:10 and so runs ten seconds ahead. Edges go in by time, and Finish has to follow the last
 * one, as it writes the closing line with "end". The lines before that report minute marks and
 * show the PC's clock as it stands after the mark was handled.
 */
#include "replay/replay_session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/fake/fake_file_store.h"
#include "replay/replay_options.h"
#include "signal_generator/generate.h"

namespace {

using namespace std::chrono;
namespace sg = signal_generator;

// Three generated minutes from 14 July 2004 10:36:00 German time.
std::vector<int64_t> ThreeMinutes(std::vector<sg::LostPulse> lost = {}) {
    sg::GeneratorOptions options;
    options.start =
        sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 36min}};
    options.duration = 3min;
    options.lost_pulses = std::move(lost);
    return sg::GenerateEdges(options);
}

std::vector<std::string> Replay(const std::vector<int64_t>& edges, ReplayOptions options) {
    FakeFileStore files;
    std::ostringstream out;
    ReplaySession session(options, files, out);
    for (int64_t t : edges) {
        session.Edge(t);
    }
    session.Finish();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

ReplayOptions StartingAt(const std::string& start, bool clockRight = true) {
    ReplayOptions o;
    o.startLocalMs = ParseStartTime(start);
    o.clockRight = clockRight;
    return o;
}

TEST(ReplaySession, GeneratedRunSetsTheClockAtTheSecondGoodMark) {
    const auto lines = Replay(ThreeMinutes(), StartingAt("2004-07-14 10:36:10"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              R"({"t": 60000, "interval": 1900, "complete": true, "valid": true, )"
              R"("telegram": "2004-07-14 10:37", "dow": 3, "summer": true, "clock_set": false, )"
              R"("clock_diff": 0, "status": 0, "time_line": "    10:37:00", )"
              R"("date_line": "Mi 14.7.2004 ", "pc": "2004-07-14 10:37:10.000"})");
    // The PC would read 10:38:10 here; the second good mark sets it, so pc already shows 10:38:00.
    // The interval of 1900 runs from the end of second 58's pulse at 118100 to the mark at 120000.
    EXPECT_EQ(lines[1],
              R"({"t": 120000, "interval": 1900, "complete": true, "valid": true, )"
              R"("telegram": "2004-07-14 10:38", "dow": 3, "summer": true, "clock_set": true, )"
              R"("clock_diff": 0, "status": 0, "time_line": "    10:38:00", )"
              R"("date_line": "Mi 14.7.2004 ", "pc": "2004-07-14 10:38:00.000"})");
    EXPECT_NE(lines[2].find(R"("clock_set": false, "clock_diff": 0,)"), std::string::npos);
    EXPECT_EQ(lines[3], R"({"end": true, "status": 0, "time_line": "    10:39:00", )"
                        R"("date_line": "Mi 14.7.2004 "})");
}

TEST(ReplaySession, WithoutTheRightTheDifferenceIsKept) {
    const auto lines = Replay(ThreeMinutes(), StartingAt("2004-07-14 10:36:10", false));
    ASSERT_EQ(lines.size(), 4u);
    // The PC keeps its lead of 10 s, reported as a positive clock_diff, and pc stays at 10:38:10.
    EXPECT_NE(lines[1].find(R"("clock_set": false, "clock_diff": 10,)"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("pc": "2004-07-14 10:38:10.000")"), std::string::npos);
}

TEST(ReplaySession, LateMarkIsReportedButSetsNothing) {
    // The pulse of second 0 of the minute that begins at 10:38 is lost.
    const auto lines =
        Replay(ThreeMinutes({sg::LostPulse{2, 0}}), StartingAt("2004-07-14 10:36:10"));
    ASSERT_GE(lines.size(), 3u);
    // With the edges at 120000 and 120100 gone, the next one comes at 121000: 121000 - 118100 =
    // 2900. The telegram is still valid, but the edge is a second late, so the clock is left alone
    // and reads 10:36:10 plus 121 s, 10:38:11.
    EXPECT_NE(lines[1].find(R"("interval": 2900, "complete": true, "valid": true, )"
                            R"("telegram": "2004-07-14 10:38")"),
              std::string::npos);
    EXPECT_NE(lines[1].find(R"("clock_set": false, "clock_diff": 0,)"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("pc": "2004-07-14 10:38:11.000")"), std::string::npos);
}

TEST(ReplaySession, TicksAfterTheLastEdgeReportTheLostSignal) {
    ReplayOptions options = StartingAt("2004-07-14 10:36:10");
    // The run goes on for 8.9 s past the last edge at 1100, long enough for the status to become
    // 2. Four edges without a minute mark leave the closing line as the only output.
    options.untilMs = 10000;
    const auto lines = Replay({0, 100, 1000, 1100}, options);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"end": true, "status": 2, "time_line": "    --:--:01", )"
                        R"("date_line": "Kein Signal"})");
}

// A silence costs a few watchdog ticks however long it lasts; the display after it is the
// same as if every tick had run.
TEST(ReplaySession, LongSilenceRunsInFewTicks) {
    // Two such gaps are 7306 days, which lead from 14 July 2004 to 15 July 2024.
    constexpr int64_t kTenYears = int64_t{3653} * 86'400'000;
    // A tick for every second of ten years would be 3653 * 86400 = 315,619,200 ticks; the same
    // limit of 10 holds for one day and for ten years.
    for (const int64_t gap : {int64_t{86'400'000}, kTenYears}) {
        SCOPED_TRACE(gap);
        FakeFileStore files;
        files.files["v.ini"] = "[WindowSettings]\nnur_DCFZeit=0\n";
        ReplayOptions options = StartingAt("2004-07-14 10:36:10");
        options.settingsFile = "v.ini";
        // Two silences in one run: one between edges, from 100 to gap + 100, and one after the
        // last edge, from gap + 200 to the end.
        options.untilMs = 2 * gap + 500;
        std::ostringstream out;
        ReplaySession session(options, files, out);
        session.Edge(0);
        session.Edge(100);
        session.Edge(gap + 100);
        session.Edge(gap + 200);
        session.Finish();
        EXPECT_LE(session.TicksRun(), 10);
        // The last tick came at the last edge plus whole seconds: the PC shows 10:36:10 again.
        const std::string date = gap == kTenYears ? "Mo 15.7.2024" : "Fr 16.7.2004";
        EXPECT_NE(out.str().find("10:36:10\", \"date_line\": \"" + date), std::string::npos)
            << out.str();
    }
}

TEST(ReplaySession, SettingsShapeTheDisplay) {
    FakeFileStore files;
    files.files["v.ini"] = "[WindowSettings]\nnur_DCFZeit=0\n";
    ReplayOptions options = StartingAt("2004-07-14 10:36:10");
    options.settingsFile = "v.ini";
    std::ostringstream out;
    ReplaySession session(options, files, out);
    session.Edge(0);
    session.Edge(100);
    session.Finish();
    // The PC has run for 100 ms at the last edge, so its time still reads 10:36:10; the setting
    // puts that time in the time line.
    EXPECT_EQ(out.str(), R"({"end": true, "status": 3, "time_line": "Wait 10:36:10", )"
                         R"("date_line": "Mi 14.7.2004 "})"
                         "\n");
}

}  // namespace
