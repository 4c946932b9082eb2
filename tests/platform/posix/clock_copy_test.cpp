/*
 * Runs HandOverToClockCopy against a table of cases, with lambdas in place of the four operations
 * it depends on, so no other program is started. Each case supplies the answers, and the test
 * records which path was asked about and which was started.
 */
#include "platform/posix/clock_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kCopy = "/usr/libexec/vardel/vardel";

struct HandOverCase {
    std::string name;
    std::string copy;
    bool permitted;  // root, or the copy itself holding the capability
    bool mayRun;     // a member of the group
    std::string self;
    bool handsOver;
};

class ClockCopyTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(ClockCopyTest, HandsOverOnlyWhereThatGainsTheRight) {
    const HandOverCase& c = GetParam();
    // Stays empty unless the start operation is called, which is how a case without a hand-over is
    // recognised.
    std::string started;
    std::string asked;
    char program[] = "vardel";
    char* argv[] = {program, nullptr};
    const ClockCopyOps ops{
        [&] { return c.permitted; },
        [&](const std::string& path) {
            asked = path;
            return c.mayRun;
        },
        [&] { return c.self; },
        [&](const std::string& path, char** args) {
            // Compares the pointers: the caller's own argument array has to be passed on, not a
            // rebuilt one.
            EXPECT_EQ(args, argv);
            started = path;
        },
    };
    HandOverToClockCopy(c.copy, argv, ops);
    EXPECT_EQ(started, c.handsOver ? c.copy : "");
    // Whether the group question is asked at all is left open, but if it is, it must concern the
    // copy.
    if (!asked.empty()) {
        EXPECT_EQ(asked, c.copy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClockCopyTest,
    ::testing::Values(
        HandOverCase{"MemberWithoutTheRight", kCopy, false, true, "/usr/bin/vardel", true},
        HandOverCase{"NotAMember", kCopy, false, false, "/usr/bin/vardel", false},
        HandOverCase{"RootOrTheRightAlready", kCopy, true, true, "/usr/bin/vardel", false},
        // A file system without capabilities: the copy runs without the right.
        HandOverCase{"TheCopyItself", kCopy, false, true, kCopy, false},
        HandOverCase{"UserInstallHasNoCopy", "", false, true, "/home/a/opt/vardel/vardel", false}),
    [](const auto& tp) { return tp.param.name; });

}  // namespace
