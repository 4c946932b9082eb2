/*
 * Runs ParseDaemonOptions over a table of command lines and checks either the parsed options or
 * that a refusal comes with an error text.
 */
#include <gtest/gtest.h>

#include "app/daemon_options.h"

namespace {

// For a case with ok false, settings and simulate are not compared.
struct Case {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    std::string settings;
    bool simulate;
};

class DaemonOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(DaemonOptionsTest, Parses) {
    std::string error;
    const auto options = ParseDaemonOptions(GetParam().args, error);
    // ASSERT ends the test on a mismatch, so the branches below run only when the outcome is the
    // expected one.
    ASSERT_EQ(options.has_value(), GetParam().ok) << error;
    if (options) {
        EXPECT_EQ(options->settingsPath, GetParam().settings);
        EXPECT_EQ(options->simulate, GetParam().simulate);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

// The last argument makes each case's name part of the test name, so names must be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DaemonOptionsTest,
    ::testing::Values(
        Case{"None", {}, true, "", false},
        Case{"SettingsAndSimulate",
             {"--settings", "/etc/v.ini", "--simulate"},
             true,
             "/etc/v.ini",
             true},
        Case{"SettingsWithEquals", {"--settings=/etc/v.ini"}, true, "/etc/v.ini", false},
        Case{"SettingsWithoutFile", {"--settings"}, false, "", false},
        Case{"SettingsEmpty", {"--settings="}, false, "", false},
        Case{"Unknown", {"--daemon"}, false, "", false}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
