// Runs the vardel-replay program itself: its exit codes, messages and what it makes of real
// receiver recordings.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means the program did not end by itself, for example because a signal stopped
// it.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, without an error.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReplayCli : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(temp_.Valid()); }

    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before a child process reads it.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    // Runs the program through the shell and collects both output streams from files. The
    // arguments go into the command as they are, so callers must quote paths themselves. Standard
    // input is /dev/null, so "-" reads an empty input instead of waiting for a terminal.
    RunResult Replay(const std::string& args) {
        const std::string cmd = std::string("'") + VARDEL_REPLAY_EXE + "' " + args + " >'" +
                                (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() +
                                "' </dev/null";
        const int status = std::system(cmd.c_str());
        RunResult r;
        // system() returns a wait status, and WEXITSTATUS has a meaning only when WIFEXITED holds.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir_ / "out");
        r.err = Slurp(dir_ / "err");
        return r;
    }

    // Must stay declared before dir_, which is initialised from it; members are built in the order
    // of their declaration.
    TempDir temp_;
    fs::path dir_{temp_.Root()};
};

TEST_F(ReplayCli, BadInputStopsWithLineNumberAndExitCodeTwo) {
    // The first three edges are a pulse and a pause; the fourth line is broken.
    const auto file = Write("bad.edges", "# edges\n0\n100\n1000\n1x00\n2000\n");
    const RunResult r = Replay("'" + file.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "vardel-replay: " + file.string() +
                         ": line 5: not a whole number of milliseconds: \"1x00\"\n");
    EXPECT_EQ(r.out, "");  // no minute mark before, no closing line after
}

TEST_F(ReplayCli, BadArgumentsAndMissingFilesExitWithTwo) {
    // In turn a start that is no time, an unknown option, a missing edge file and a missing
    // settings file. The last one reads "-", so only the settings can make it fail.
    for (const char* args : {"--start yesterday", "--bogus", "/nonexistent/edges",
                             "--settings /nonexistent/Vardel.ini -"}) {
        SCOPED_TRACE(args);
        const RunResult r = Replay(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("vardel-replay: "), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(ReplayCli, TimeBeyondWhatAReplayCanShowIsRefused) {
    // The last edge is the largest int64_t: it parses as a whole number, so the refusal has to
    // come from the range check and not from the syntax.
    const auto file = Write("far.edges", "0\n100\n9223372036854775807\n");
    const RunResult r = Replay("'" + file.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "vardel-replay: " + file.string() +
                         ": line 3: edge time 9223372036854775807 lies beyond the year 9999, which "
                         "a replay cannot show\n");
}

TEST_F(ReplayCli, SignalTakesOnlyAStrictStart) {
    // A lenient reader such as sscanf with %d would take both, since it accepts a sign and leading
    // blanks.
    for (const char* start : {"-001-01-01 00:00:00", "2012- 1-30 21:58:30"}) {
        // Appended piece by piece: GCC 12 at -O2 takes the chain of + for an overflow.
        std::string cmd = "'";
        cmd.append(VARDEL_SIGNAL_EXE).append("' --start '").append(start);
        cmd.append("' --minutes 1 >/dev/null 2>&1");
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << start;
    }
}

TEST_F(ReplayCli, EmptyInputGivesOnlyTheClosingLine) {
    const RunResult r = Replay("-");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "{\"end\": true, \"status\": 2, \"time_line\": \"00:00:00\", "
              "\"date_line\": \"-- 00.00.0000\"}\n");
}

// The two programs together, as a user without a receiver would try them.
TEST_F(ReplayCli, GeneratedThreeMinutesSetTheClockOnce) {
    const std::string signal = std::string("'") + VARDEL_SIGNAL_EXE +
                               "' --start '2004-07-14 10:36:00' --minutes 3 >'" +
                               (dir_ / "edges").string() + "'";
    ASSERT_EQ(std::system(signal.c_str()), 0);
    // The PC clock starts ten seconds behind the signal. In the first run the telegram of 10:38
    // sets it and the difference becomes 0; with --no-clock-right it is left alone and the
    // difference stays at -10.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        const RunResult r =
            Replay(std::string("--start '2004-07-14 10:35:50' ") +
                   (right ? "" : "--no-clock-right ") + "'" + (dir_ / "edges").string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(right ? R"("telegram": "2004-07-14 10:38", "dow": 3, "summer": true, )"
                                     R"("clock_set": true, "clock_diff": 0,)"
                                   : R"("telegram": "2004-07-14 10:38", "dow": 3, "summer": true, )"
                                     R"("clock_set": false, "clock_diff": -10,)"),
                  std::string::npos)
            << r.out;
        // The first telegram alone must not set the clock; it takes a second one that follows it
        // by a minute.
        EXPECT_EQ(r.out.find(R"("telegram": "2004-07-14 10:37", "dow": 3, "summer": true, )"
                             R"("clock_set": true)"),
                  std::string::npos);
    }
}

// Settings files that editors and copies from other systems leave odd still shift the hour.
TEST_F(ReplayCli, OddSettingsFilesAreRead) {
    const std::string signal = std::string("'") + VARDEL_SIGNAL_EXE +
                               "' --start '2004-07-14 10:36:00' --minutes 2 >'" +
                               (dir_ / "edges").string() + "'";
    ASSERT_EQ(std::system(signal.c_str()), 0);
    using namespace std::string_literals;
    // In each file the offset stands in the last section, so it is found only if the reader gets
    // past the odd characters before it or is not upset by the one after it.
    const std::pair<const char*, std::string> files[] = {
        {"end-of-file mark", "[TimeSettings]\r\nSZ_Versatz=25\r\n\x1A"s},
        {"CR CR LF", "[ComSettings]\r\r\nCom_Port=1\r\r\n[TimeSettings]\r\r\nSZ_Versatz=25\r\r\n"s},
        {"control character", "[WindowSettings]\nWinLeft=\x01\n[TimeSettings]\nSZ_Versatz=25\n"s},
    };
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        const fs::path ini = Write("Vardel.ini", text);
        const RunResult r =
            Replay("--settings '" + ini.string() + "' '" + (dir_ / "edges").string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The signal says 10:37. With an offset of 25 the hour is 10 + 25 = 35, less 24 makes 11,
        // and the date stays the 14th. If the settings were not read, 10:37 would stand here.
        EXPECT_NE(r.out.find(R"("telegram": "2004-07-14 11:37")"), std::string::npos) << r.out;
    }
}

// Thirty minutes of an ordinary evening signal with spikes, January 2012.
TEST_F(ReplayCli, RealRecordingDecodes) {
    const fs::path recording = fs::path(VARDEL_RECORDINGS_DIR) / "dcf77_1800s.edges";
    ASSERT_TRUE(fs::exists(recording)) << "recording missing: " << recording;
    const RunResult r = Replay("'" + recording.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<std::string> telegrams;
    std::vector<std::string> settings;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("\"telegram\": \"");
        if (at != std::string::npos) {
            // The search text is 13 characters long and the date with its blank 11, so the five
            // characters from at + 24 are the hour and minute.
            telegrams.push_back(line.substr(at + 24, 5));
        }
        if (line.find("\"clock_set\": true") != std::string::npos) {
            // Joins the start of the line up to its first comma with the part from "pc" on,
            // leaving out the fields between, so the expected text names only the mark's time and
            // the PC clock.
            settings.push_back(line.substr(0, line.find(',')) + line.substr(line.find(", \"pc\"")));
        }
    }
    // No settings file is given, so this is the default reception. 01:34 and 01:43 are not
    // decoded, and the gap after 01:33 makes 01:35 and 01:36 the first consecutive pair.
    EXPECT_EQ(telegrams,
              (std::vector<std::string>{"01:33", "01:35", "01:36", "01:37", "01:38", "01:39",
                                        "01:40", "01:41", "01:42", "01:44", "01:45"}));
    // The PC starts at 2000-01-01; the first pair of consecutive minutes sets it.
    EXPECT_EQ(settings,
              (std::vector<std::string>{"{\"t\": 425710, \"pc\": \"2012-01-10 01:36:00.000\"}"}));
    // The first telegram is also checked in full, since the list above holds only hours and
    // minutes: 10 January 2012 was a Tuesday, day 2, in winter time.
    EXPECT_NE(r.out.find("\"telegram\": \"2012-01-10 01:33\", \"dow\": 2, \"summer\": false"),
              std::string::npos);
}

}  // namespace
