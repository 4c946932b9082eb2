/*
 * Feeds text to EdgeReader and argument lists to ParseReplayOptions, then moves a simulated time
 * under ReplayCounter and ReplayClock. Good input is compared by value; bad input must end in an
 * exception, EdgeInputError with its exact message for edges and UsageError for options. The
 * counter and the clock share one ReplayTime, so a test sets its now and reads both.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "replay/edge_reader.h"
#include "replay/replay_options.h"
#include "replay/virtual_time.h"

namespace {

std::vector<int64_t> ReadAll(const std::string& text, int64_t lastMs = INT64_MAX) {
    std::istringstream in(text);
    EdgeReader reader(in, lastMs);
    std::vector<int64_t> out;
    // The loop tests whether a value is there, not the value itself, so an edge at 0 ms would not
    // end it. An EdgeInputError passes through to the caller.
    while (const auto t = reader.Next()) {
        out.push_back(*t);
    }
    return out;
}

TEST(ReplayInput, SkipsCommentsAndBlankLines) {
    // Equal times in a row are kept, a carriage return before the line end is dropped, and the
    // last line counts without a line end.
    EXPECT_EQ(ReadAll("# header\n\n91\r\n1000\n  # indented comment\n1000\n1187"),
              (std::vector<int64_t>{91, 1000, 1000, 1187}));
}

TEST(ReplayInput, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* message;
        int64_t lastMs = INT64_MAX;
    };
    const Case cases[] = {
        {"10\n20\nabc\n", "line 3: not a whole number of milliseconds: \"abc\""},
        {"10\n12.5\n", "line 2: not a whole number of milliseconds: \"12.5\""},
        {"10\n\n5\n", "line 3: edge time 5 is earlier than the one before (10)"},
        {"-4\n", "line 1: negative edge time -4"},
        {"99999999999999999999\n", "line 1: edge time out of range: \"99999999999999999999\""},
        {"10 20\n", "line 1: not a whole number of milliseconds: \"10 20\""},
        {"10\n20\n21\n",
         "line 2: edge time 20 lies beyond the year 9999, which a replay cannot show", 19},
    };
    for (const Case& c : cases) {
        try {
            ReadAll(c.text, c.lastMs);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const EdgeInputError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ReplayInput, Options) {
    const ReplayOptions o =
        ParseReplayOptions({"--start", "2004-07-14 10:36:10", "--until", "5000", "--no-clock-right",
                            "--settings", "x.ini", "edges.txt"});
    EXPECT_EQ(o.startLocalMs, ParseStartTime("2004-07-14 10:36:10"));
    EXPECT_EQ(o.untilMs, 5000);
    EXPECT_FALSE(o.clockRight);
    EXPECT_EQ(o.settingsFile, "x.ini");
    EXPECT_EQ(o.input, "edges.txt");
    EXPECT_EQ(ParseReplayOptions({}).input, "-");
    const ReplayOptions sleeps =
        ParseReplayOptions({"--suspend", "90500:30000", "--suspend", "600000:5"});
    ASSERT_EQ(sleeps.suspends.size(), 2u);
    EXPECT_EQ(sleeps.suspends[0].atMs, 90500);
    EXPECT_EQ(sleeps.suspends[0].ms, 30000);
    EXPECT_EQ(sleeps.suspends[1].atMs, 600000);
    EXPECT_EQ(ParseReplayOptions({}).startLocalMs, ParseStartTime("2000-01-01 00:00:00"));
    // The last moment a replay can show is still taken.
    EXPECT_EQ(ParseReplayOptions({"--until", "253402300799999", "--start", "1970-01-01 00:00:00"})
                  .untilMs,
              253402300799999);

    // The limit applies to start plus until: 9999-12-31 23:59:59 plus 1000 ms is already in the
    // year 10000. That case gives --until first, so the sum can be checked only once both options
    // are known.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--start", "2004-02-30 10:00:00"},
             {"--start", "2004-07-14"},
             {"--start", "2004-07-14 25:00:00"},
             {"--start", "2012- 1-30 21:58:30"},
             {"--start", "-001-01-01 00:00:00"},
             {"--start", "+999-01-01 00:00:00"},
             {"--until", "253402300800000"},
             {"--until", "1000", "--start", "9999-12-31 23:59:59"},
             {"--until", "-1"},
             {"--suspend", "1000"},
             {"--suspend", "1000:-5"},
             {"--until"},
             {"--frobnicate"},
             {"a", "b"}}) {
        EXPECT_THROW(ParseReplayOptions(bad), UsageError) << bad[0] << ' ' << bad.back();
    }
}

// While the PC sleeps its steady counter stands still; its clock, the recording's time, goes on.
TEST(ReplayInput, SuspendStopsTheCounterNotTheClock) {
    ReplayTime time;
    ReplayCounter counter(time);
    // From 1000 on the counter stands for 500 ms: at 1200 it still reads 1000, at 2000 it reads
    // 2000 - 500 = 1500.
    counter.Stop(1000, 500);
    ReplayClock clock(time, 0, true);
    for (const auto& [now, ticks] :
         std::vector<std::pair<int64_t, int64_t>>{{900, 900}, {1200, 1000}, {2000, 1500}}) {
        time.now = now;
        int64_t read = 0;
        ASSERT_TRUE(counter.Query(read));
        EXPECT_EQ(read, ticks) << "at " << now;
        EXPECT_EQ(clock.LocalMs(), now);
    }
}

}  // namespace
