#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/program_options.h"
#include "tool/version.h"

namespace {

const std::string kHelp =
    "Aufruf: vardel [--help] [--version]\n"
    "Funkuhr.\n"
    "\n"
    "  --version  Version ausgeben\n"
    "  --help     diese Hilfe\n";
const std::string kVersion = std::string("vardel ") + kVardelVersion + "\n";
const std::string kUnknownBogus = "vardel: Unbekannte Option: --bogus\n" + kHelp;
const std::string kUnknownPlatform = "vardel: Unbekannte Option: --platform\n" + kHelp;

// The expected texts are views of the constants above: a case that held strings of its own
// is copied into the generator by a memcpy that GCC 12 at -O2 wrongly takes for one past the
// case's end (-Warray-bounds).
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::optional<int> exitCode;
    std::string_view out;
    std::string_view err;
};

class ProgramOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramOptionsTest, AnswersOrGoesOn) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(AnswerProgramOptions("vardel", "Funkuhr.", GetParam().args, out, err),
              GetParam().exitCode);
    EXPECT_EQ(out.str(), GetParam().out);
    EXPECT_EQ(err.str(), GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramOptionsTest,
    ::testing::Values(
        Case{"None", {}, std::nullopt, "", ""},
        // Qt's own options, and what a session manager restarts the program with, go on to Qt.
        Case{"QtOptionsGoOn", {"-platform", "offscreen", "-session", "1a2b"}, std::nullopt, "", ""},
        Case{"Help", {"-style", "fusion", "--help"}, 0, kHelp, ""},
        Case{"Version", {"--version", "--bogus"}, 0, kVersion, ""},
        Case{"Unknown", {"--bogus", "--help"}, 2, "", kUnknownBogus},
        Case{"DoubleDashIsOurs", {"--platform", "offscreen"}, 2, "", kUnknownPlatform}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
