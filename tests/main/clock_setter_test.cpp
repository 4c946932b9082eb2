/*
 * Checks when a decoded time telegram may set the PC clock. A telegram counts only if it follows
 * the last good one by exactly a minute; then the difference to the PC clock is measured, and
 * beyond the allowed limit the clock is set, with one retry under the privilege. Several tests
 * call the form directly through Offer, and the last two feed whole minutes of edges through the
 * decoder. The fakes for clock and privilege record the calls.
 */
#include "main/main_form_fixture.h"

namespace {

SYSTEMTIME Telegram(int y, int mo, int d, int h, int mi) {
    // The weekday, the third member, stays 0; a clock that was set reports it as 3, Wednesday, for
    // 14 July 2004.
    return SYSTEMTIME{
        static_cast<uint16_t>(y), static_cast<uint16_t>(mo), 0, static_cast<uint16_t>(d),
        static_cast<uint16_t>(h), static_cast<uint16_t>(mi), 0, 0};
}

// The minute after kJuly14_1037: minute 38 = 8 + 10 + 20 with its parity bit.
const std::vector<int> kJuly14_1038 = {17, 24, 25, 26, 28, 33, 35, 38, 40, 42, 43, 45, 46, 47, 52};

class ClockSetterTest : public MainFormTest {
  protected:
    // Offers `next` with `previous` as the last good telegram and the PC clock `pcAheadS`
    // seconds ahead of `next`.
    bool Offer(const SYSTEMTIME& previous, const SYSTEMTIME& next, double pcAheadS = 0) {
        form.FLastGood = previous;
        DateTime n = 0;
        EXPECT_TRUE(TryEncodeDateTime(next, n));
        // A negative pcAheadS puts the PC clock behind the telegram.
        clock.now = n + pcAheadS * kOneSecond;
        return form.ChangeSystemDateTimeIfNeeded(next);
    }
    // The form keeps the difference in days; 86400 seconds make a day.
    double DiffSeconds() const { return form.FClockDiff * 86400.0; }
};

TEST_F(ClockSetterTest, OnlyAContinuingTelegramIsMeasured) {
    struct Case {
        const char* name;
        SYSTEMTIME previous, next;
        bool measured;
    };
    const Case cases[] = {
        {"no previous", {}, Telegram(2004, 7, 14, 10, 38), false},
        {"next minute", Telegram(2004, 7, 14, 10, 37), Telegram(2004, 7, 14, 10, 38), true},
        {"two minutes", Telegram(2004, 7, 14, 10, 37), Telegram(2004, 7, 14, 10, 39), false},
        {"new year", Telegram(2004, 12, 31, 23, 59), Telegram(2005, 1, 1, 0, 0), true},
        {"same minute", Telegram(2004, 7, 14, 10, 37), Telegram(2004, 7, 14, 10, 37), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 99 serves as a mark: a telegram that is not measured must leave it untouched.
        form.FClockDiff = 99;
        // With setting switched off a difference is still measured, but Offer returns false and
        // the clock is left alone.
        form.FSetClock = false;
        EXPECT_FALSE(Offer(c.previous, c.next, 1.5));
        if (c.measured) {
            EXPECT_NEAR(DiffSeconds(), 1.5, 1e-3);
        } else {
            EXPECT_EQ(form.FClockDiff, 99);
        }
    }
    EXPECT_TRUE(clock.setCalls.empty());
}

TEST_F(ClockSetterTest, ThresholdDecidesWhetherTheClockIsSet) {
    struct Case {
        int32_t maxDiff;
        double aheadS;
        bool set;
    };
    // The limit itself is still allowed, in both directions: with 2, a difference of 2 s or -2 s
    // is left and 3 s is corrected, while a limit of 0 corrects even 1 ms.
    const Case cases[] = {
        {2, 1, false}, {2, 2, false}, {2, -2, false},   {2, 3, true},
        {2, -3, true}, {0, 0, false}, {0, 0.001, true}, {3600, 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxDiff << " " << c.aheadS);
        form.FMaxDiff = c.maxDiff;
        clock.setCalls.clear();
        const SYSTEMTIME next = Telegram(2004, 7, 14, 10, 38);
        EXPECT_EQ(Offer(Telegram(2004, 7, 14, 10, 37), next, c.aheadS), c.set);
        if (c.set) {
            ASSERT_EQ(clock.setCalls.size(), 1u);
            EXPECT_EQ(clock.setCalls[0], next);
            // After the setting, the difference counts as gone and does not keep the measured
            // value.
            EXPECT_EQ(form.FClockDiff, 0);
            EXPECT_EQ(clock.GetLocalTime(), (SYSTEMTIME{2004, 7, 3, 14, 10, 38, 0, 0}));
        } else {
            EXPECT_TRUE(clock.setCalls.empty());
            EXPECT_NEAR(DiffSeconds(), c.aheadS, 1e-3);
        }
    }
}

TEST_F(ClockSetterTest, RefusedSettingRetriesOnceWithThePrivilege) {
    struct Case {
        const char* name;
        int failSets;
        bool privilegeAllowed;
        bool result;
        std::vector<bool> privilegeCalls;
        size_t setCalls;
    };
    // The calls {true, false} mean that the privilege is taken for the retry and given back
    // afterwards, even if the retry fails. A refused request ends the attempt with no second
    // setting and nothing to give back.
    const Case cases[] = {
        {"first try works", 0, true, true, {}, 1},
        {"retry works", 1, true, true, {true, false}, 2},
        {"retry fails", 2, true, false, {true, false}, 2},
        {"privilege refused", 1, false, false, {true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.failSets = c.failSets;
        clock.setCalls.clear();
        privilege.calls.clear();
        privilege.allow = c.privilegeAllowed;
        EXPECT_EQ(Offer(Telegram(2004, 7, 14, 10, 37), Telegram(2004, 7, 14, 10, 38), -10),
                  c.result);
        EXPECT_EQ(privilege.calls, c.privilegeCalls);
        EXPECT_EQ(clock.setCalls.size(), c.setCalls);
        if (!c.result) {
            // The measured difference remains, since the clock was not corrected.
            EXPECT_NEAR(DiffSeconds(), -10, 1e-3);
        }
    }
}

// Without the capability (a file system that cannot hold it) the clock only shows the time,
// and the log says so once, not at every minute.
TEST_F(ClockSetterTest, AClockThatCannotBeSetIsLoggedOnce) {
    clock.failSets = 100;
    privilege.allow = false;
    // Each round offers the successor of the minute before it, so all three try to set the clock.
    for (int minute = 38; minute < 41; ++minute) {
        EXPECT_FALSE(
            Offer(Telegram(2004, 7, 14, 10, minute - 1), Telegram(2004, 7, 14, 10, minute), -10));
    }
    EXPECT_EQ(log.str(),
              "Vardel: Die PC-Uhr kann nicht gestellt werden (Recht CAP_SYS_TIME fehlt, im "
              "Debian-Paket nur für die Gruppe vardel); die Zeit wird nur angezeigt\n");
}

TEST_F(ClockSetterTest, OnlyTheSystemTimePrivilegeIsKnown) {
    EXPECT_TRUE(SetPrivilege(privilege, "SeSystemtimePrivilege", true));
    EXPECT_FALSE(SetPrivilege(privilege, "SeShutdownPrivilege", true));
    // The unknown name is turned down before the privilege object is asked.
    EXPECT_EQ(privilege.calls, std::vector<bool>{true});
}

// Whole minutes through the decoder: the second good one sets the clock, and the edge clock
// then measures from the setting.
TEST_F(ClockSetterTest, SecondGoodMinuteSetsTheClock) {
    const std::vector<int> minute1038 = kJuly14_1038;
    Edge(1900);
    clock.now = At(2004, 7, 14, 10, 36) + 5 * kOneSecond;  // 5 s ahead once the minute ends
    SendMinute(kJuly14_1037);
    // The first minute has no good predecessor to continue, so it sets nothing.
    EXPECT_TRUE(clock.setCalls.empty());
    SendMinute(minute1038);
    ASSERT_EQ(clock.setCalls.size(), 1u);
    EXPECT_EQ(clock.GetLocalTime(), (SYSTEMTIME{2004, 7, 3, 14, 10, 38, 0, 0}));
    EXPECT_EQ(form.FClockDiff, 0);
    EXPECT_EQ(form.FLastCounter, counter.ticks);  // reset at the setting
}

// A minute mark that ends more than two seconds after the last pulse is late: the pulse of
// second 0 was lost and the edge belongs to a later second.
TEST_F(ClockSetterTest, LateMinuteMarkNeverSetsTheClock) {
    const std::vector<int> minute1038 = kJuly14_1038;
    // 2000 ms is the last mark still in time and 2001 the first late one.
    for (const int64_t mark : {1900, 2000, 2001, 2900}) {
        SCOPED_TRACE(mark);
        const bool late = mark > 2000;
        clock.setCalls.clear();
        form.FClockDiff = 42;
        Edge(1900);
        clock.now = At(2004, 7, 14, 10, 36) + 5 * kOneSecond;
        SendMinute(kJuly14_1037);
        auto intervals = MinuteIntervals(minute1038);
        // The last interval is the minute mark, so only it differs between the rounds.
        intervals.back() = mark;
        for (int64_t ms : intervals) {
            Edge(ms);
        }
        // A late telegram is still accepted and stored as the last good one; just the measuring
        // and the setting are left out.
        EXPECT_EQ(form.FLastGood, (SYSTEMTIME{2004, 7, 3, 14, 10, 38, 0, 0}));
        EXPECT_EQ(form.FStatus, rsOk);
        EXPECT_EQ(clock.setCalls.size(), late ? 0u : 1u);
        EXPECT_EQ(form.FClockDiff, late ? 42 : 0);
    }
}

}  // namespace
