/*
 * Tests a local clock that can be set without touching the real one. Setting it stores an offset,
 * which is added to the real time on each reading, and sends a notice in German of what would have
 * been done. The fixture puts a fake clock underneath and collects the notices, so the tests can
 * see that the fake is never set. The wording of the notice and the always granted privilege are
 * tested on their own.
 */
#include "platform/simulated/simulated_local_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/fake/fake_local_clock.h"
#include "platform/simulated/simulated_privilege.h"

namespace {

using namespace simulated_receiver;

SYSTEMTIME Local(int h, int mi, int s, int ms = 0) {
    SYSTEMTIME t;
    t.wYear = 2004;
    t.wMonth = 7;
    t.wDay = 14;
    t.wDayOfWeek = 3;
    t.wHour = static_cast<uint16_t>(h);
    t.wMinute = static_cast<uint16_t>(mi);
    t.wSecond = static_cast<uint16_t>(s);
    t.wMilliseconds = static_cast<uint16_t>(ms);
    return t;
}

class SimulatedLocalClockTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so the simulated clock has to read the real one on each
    // call rather than remember the time at its creation.
    SimulatedLocalClockTest() { TryEncodeDateTime(Local(10, 38, 5), real.now); }

    // The clock below refers to this and to the notices, so both are declared before it.
    FakeLocalClock real;
    std::vector<std::string> notices;
    SimulatedLocalClock clock{real, [this](const std::string& text) { notices.push_back(text); }};
};

TEST_F(SimulatedLocalClockTest, SettingMovesOnlyTheShownTimeAndSaysWhatItWouldHaveDone) {
    EXPECT_EQ(clock.GetLocalTime(), Local(10, 38, 5));

    SYSTEMTIME target = Local(10, 38, 0);
    target.wDayOfWeek = 0;  // not looked at
    EXPECT_TRUE(clock.SetLocalTime(target));
    EXPECT_TRUE(real.setCalls.empty());
    EXPECT_EQ(clock.GetLocalTime(), Local(10, 38, 0));
    // The offset is the target minus the real time, 10:38:00 less 10:38:05. The notice gives the
    // opposite sign, as it tells how far the PC clock was ahead.
    EXPECT_EQ(clock.OffsetMs(), -5000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0],
              "Demo: Die Uhr würde jetzt auf 14.07.2004 10:38:00 gestellt "
              "(PC-Uhr wich um +5,0 s ab).");

    // The shown time runs on with the real one, and a second setting starts from it.
    real.AdvanceMs(1500);
    EXPECT_EQ(clock.GetLocalTime(), Local(10, 38, 1, 500));
    EXPECT_TRUE(clock.SetLocalTime(Local(10, 38, 3)));
    EXPECT_EQ(clock.GetLocalTime(), Local(10, 38, 3));
    ASSERT_EQ(notices.size(), 2u);
    // Measured from the shown time, 10:38:01.500 against 10:38:03, not from the real clock, which
    // stands at 10:38:06.500 and would give +3,5.
    EXPECT_EQ(notices[1],
              "Demo: Die Uhr würde jetzt auf 14.07.2004 10:38:03 gestellt "
              "(PC-Uhr wich um -1,5 s ab).");
    EXPECT_TRUE(real.setCalls.empty());
}

TEST_F(SimulatedLocalClockTest, ATimeThatDoesNotExistIsRefused) {
    SYSTEMTIME impossible = Local(10, 38, 0);
    // June has 30 days, so the date is refused before the offset changes or a notice goes out.
    impossible.wMonth = 6;
    impossible.wDay = 31;
    EXPECT_FALSE(clock.SetLocalTime(impossible));
    EXPECT_EQ(clock.OffsetMs(), 0);
    EXPECT_TRUE(notices.empty());
}

TEST(SetClockNotice, RoundsTheDeviationToTenthsWithItsSign) {
    // Halves round away from zero: 50 ms gives 0,1 and -1250 ms gives -1,3. The sign follows the
    // rounded value, so -20 ms reads +0,0, and large values get no thousands separator.
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {
        {0, "+0,0"},     {-20, "+0,0"},     {49, "+0,0"},           {50, "+0,1"},
        {-1250, "-1,3"}, {59'999, "+60,0"}, {3'600'000, "+3600,0"}, {-7'200'000, "-7200,0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetClockNotice(Local(0, 0, 0), c.ms),
                  std::string("Demo: Die Uhr würde jetzt auf 14.07.2004 00:00:00 gestellt "
                              "(PC-Uhr wich um ") +
                      c.text + " s ab).")
            << c.ms;
    }
}

TEST(SimulatedPrivilege, AlwaysGranted) {
    SimulatedPrivilege privilege;
    EXPECT_TRUE(privilege.SetEnabled(true));
    EXPECT_TRUE(privilege.SetEnabled(false));
}

}  // namespace
