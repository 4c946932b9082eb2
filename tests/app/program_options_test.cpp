#include <gtest/gtest.h>

#include <sstream>

#include "app/program_options.h"
#include "tool/version.h"

namespace {

const char* const kHelp =
    "Aufruf: vardel [--help] [--version]\n"
    "Funkuhr.\n"
    "\n"
    "  --version  Version ausgeben\n"
    "  --help     diese Hilfe\n";

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::optional<int> exitCode;
    std::string out;
    std::string err;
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
        Case{"Version",
             {"--version", "--bogus"},
             0,
             std::string("vardel ") + kVardelVersion + "\n",
             ""},
        Case{"Unknown",
             {"--bogus", "--help"},
             2,
             "",
             std::string("vardel: Unbekannte Option: --bogus\n") + kHelp},
        Case{"DoubleDashIsOurs",
             {"--platform", "offscreen"},
             2,
             "",
             std::string("vardel: Unbekannte Option: --platform\n") + kHelp}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
