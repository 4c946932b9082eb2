// The evidence clock on minutes made by hand: whatever the faults, a locked time is the true
// one, and the clock locks where the evidence allows.
#include "main/evidence_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "main/telegram_bits.h"

namespace {

using namespace std::chrono;

constexpr int64_t kMinuteUs = 60'000'000;

int64_t UtcMinuteOf(sys_days day, int hour, int minute) {
    return duration_cast<minutes>(day.time_since_epoch()).count() + hour * 60 + minute;
}

// The bits of the telegram for `utcMinute` in a zone `zone` minutes ahead of UTC, read clearly.
EvidenceMinute Telegram(int64_t utcMinute, int32_t zone) {
    EvidenceMinute m;
    m.complete = true;
    const uint64_t bits = TimeBits(utcMinute, zone) | uint64_t{1} << 20 |
                          uint64_t{zone == 120 ? 1U : 0U} << 17 |
                          uint64_t{zone == 60 ? 1U : 0U} << 18;
    for (size_t s = 0; s < 59; ++s) {
        m.bits[s] = static_cast<uint8_t>((bits >> s) & 1);
        m.margins[s] = 50;
    }
    auto parity = [&](size_t from, size_t to) {
        int ones = 0;
        for (size_t s = from; s < to; ++s) {
            ones += m.bits[s];
        }
        m.bits[to] = static_cast<uint8_t>(ones & 1);
    };
    parity(21, 28);
    parity(29, 35);
    parity(36, 58);
    return m;
}

// Feeds the clock one minute after another of a true time, with whatever a case does to them.
struct Feed {
    EvidenceClock clock;
    int64_t utc = UtcMinuteOf(sys_days{2004y / July / 14}, 8, 30);
    int32_t zone = 120;
    int64_t markUs = 5'000'000;
    int64_t wallOffsetNs = 1'000'000'000'000;
    int wrong = 0;   // minutes locked on another time
    int locked = 0;  // minutes locked on the true time

    // One minute of signal; `fault` may change the bits or drop the minute (false).
    void Minute(const std::function<bool(EvidenceMinute&)>& fault = {}) {
        ++utc;
        markUs += kMinuteUs;
        EvidenceMinute m = Telegram(utc, zone);
        m.markUs = markUs;
        m.edgeUs = markUs + 1000;
        m.wallNs = m.edgeUs * 1000 + wallOffsetNs;
        if (fault && !fault(m)) {
            return;
        }
        clock.Minute(m);
        Tally();
    }
    void Minutes(int n, const std::function<bool(EvidenceMinute&)>& fault = {}) {
        for (int i = 0; i < n; ++i) {
            Minute(fault);
        }
    }
    void Tally() {
        if (!clock.Locked()) {
            return;
        }
        if (clock.UtcMinute() == utc && clock.ZoneMinutes() == zone) {
            ++locked;
        } else {
            ++wrong;
        }
    }
};

bool Flip(EvidenceMinute& m, std::initializer_list<size_t> bits) {
    for (const size_t b : bits) {
        m.bits[b] ^= 1;
    }
    return true;
}

TEST(EvidenceClock, LocksAfterTwoCleanMinutesNotOne) {
    Feed f;
    f.Minute();
    EXPECT_FALSE(f.clock.Locked());
    f.Minute();
    ASSERT_TRUE(f.clock.Locked());
    EXPECT_EQ(f.clock.UtcMinute(), f.utc);
    EXPECT_EQ(f.clock.ZoneMinutes(), 120);
}

// Starts nine minutes before the zone change of `day`, in zone `before` and with the change
// announced or not, and runs on five minutes past it in zone `after`.
void StartJustBeforeAZoneChange(Feed& f, year_month_day day, int32_t before, int32_t after,
                                bool announced) {
    f.utc = UtcMinuteOf(sys_days{day}, 1, 0) - 9;
    f.zone = before;
    f.Minutes(8, [announced](auto& m) { return m.bits[16] = announced ? 1 : 0, true; });
    ASSERT_TRUE(f.clock.Locked());
    f.zone = after;
    f.Minutes(5);
}

// One clean minute, one whose mark slipped a second back and whose parities fail, five with
// `bits` turned over, then twenty clean ones.
void SlipThenFiveFaultyMinutes(Feed& f, std::initializer_list<size_t> bits) {
    f.Minute();
    f.markUs -= 1'000'000;
    f.Minute([](auto& m) { return Flip(m, {21, 36}); });
    f.Minutes(5, [bits](auto& m) { return Flip(m, bits); });
    f.Minutes(20);
}

enum class End { kLocked, kUnlocked, kEither };

struct Case {
    std::string name;
    std::function<void(Feed&)> run;
    End end;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class EvidenceCases : public ::testing::TestWithParam<Case> {};

TEST_P(EvidenceCases, NeverLocksOnAWrongTime) {
    Feed f;
    GetParam().run(f);
    EXPECT_EQ(f.wrong, 0);
    if (GetParam().end != End::kEither) {
        EXPECT_EQ(f.clock.Locked(), GetParam().end == End::kLocked);
    }
    if (f.clock.Locked()) {
        EXPECT_EQ(f.clock.UtcMinute(), f.utc);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EvidenceCases,
    ::testing::Values(
        // Bits 17 and 18 swapped every minute once locked: the zone changes only when announced.
        Case{"SteadyZoneSwap",
             [](Feed& f) {
                 f.Minutes(5);
                 f.Minutes(180, [](auto& m) { return Flip(m, {17, 18}); });
             },
             End::kLocked},
        // 10 h reads 13 h in every minute for three hours, with a long silence in between:
        // the steady clock carries the minutes, and the wrong hour never wins.
        Case{"HourBits29And30FlippedWithSilence",
             [](Feed& f) {
                 f.Minutes(10);
                 f.Minutes(60, [](auto& m) { return Flip(m, {29, 30}); });
                 f.Minutes(90, [](auto&) { return false; });
                 f.Minutes(120, [](auto& m) { return Flip(m, {29, 30}); });
             },
             End::kEither},
        // 10 h reads 13 h, 11 h reads 12 h and so on for three days, from half an hour after
        // the lock: in some hours another time fits better than the truth, in none across an
        // hour's change.
        Case{"HourBits29And30FlippedForThreeDays",
             [](Feed& f) {
                 f.Minutes(30);
                 f.Minutes(3 * 1440, [](auto& m) { return Flip(m, {29, 30}); });
             },
             End::kEither},
        // The interferer stops: the evidence agrees again and the clock locks once more.
        Case{"HourBitsFlippedForAWhile",
             [](Feed& f) {
                 f.Minutes(10);
                 f.Minutes(30, [](auto& m) { return Flip(m, {29, 30}); });
                 f.Minutes(60);
             },
             End::kLocked},
        // At the start, a double flip that keeps the parity must not win against the truth
        // that follows.
        Case{"WrongMonthInTheFirstMinute",
             [](Feed& f) {
                 f.Minute([](auto& m) { return Flip(m, {45, 46}); });
                 f.Minutes(30);
             },
             End::kLocked},
        // A third of the bits unread, a tenth turned over: a time only where the evidence is
        // clear, and never a date no minute read whole (here none does).
        Case{"NoisyBits",
             [](Feed& f) {
                 unsigned seed = 7;
                 f.Minutes(120, [&seed](auto& m) {
                     for (size_t s = 17; s < 59; ++s) {
                         seed = seed * 1103515245U + 12345U;
                         const unsigned r = (seed >> 16) % 10;
                         if (r < 3) {
                             m.bits[s] = 3;
                         } else if (r < 4) {
                             m.bits[s] ^= 1;
                             m.margins[s] = 10;
                         }
                     }
                     return true;
                 });
             },
             End::kEither},
        // One unread bit in every minute, the only one that tells year 04 from 05: the parity
        // fills it in.
        Case{"YearBitUnreadEveryMinute",
             [](Feed& f) { f.Minutes(5, [](auto& m) { return m.bits[50] = 3, true; }); },
             End::kLocked},
        // Both zone bits turned over from the start: winter time in July cannot be.
        Case{"BothZoneBitsFlippedFromTheStart",
             [](Feed& f) { f.Minutes(30, [](auto& m) {
                               return Flip(m, {17, 18});
                           }); },
             End::kUnlocked},
        // Hour bits 29 and 30 turned over from the start keep the parity, but bit 20 turned
        // too: no minute is a telegram, so the wrong hour is never taken.
        Case{"HourFlippedWithBit20FromTheStart",
             [](Feed& f) { f.Minutes(30, [](auto& m) {
                               return Flip(m, {20, 29, 30});
                           }); },
             End::kUnlocked},
        // Hour bits 29, 32 and 33 turned over from the start: the hour's parity fails in every
        // minute, and the hour those bits make is no telegram's.
        Case{"ThreeHourBitsFlippedFromTheStart",
             [](Feed& f) { f.Minutes(60, [](auto& m) {
                               return Flip(m, {29, 32, 33});
                           }); },
             End::kUnlocked},
        // Year bits 51 and 52 and the date's parity turned over from the start: 2041 reads 2047,
        // whose 2 March is a Saturday too, but the parity fails in every minute, and that date
        // is no telegram's.
        Case{"YearBitsAndDateParityFlippedFromTheStart",
             [](Feed& f) {
                 f.utc = UtcMinuteOf(sys_days{2041y / March / 2}, 22, 48);
                 f.zone = 60;
                 f.Minutes(60, [](auto& m) { return Flip(m, {51, 52, 58}); });
             },
             End::kUnlocked},
        // Minute bits 21 and 23 together for seven minutes from the start (a consistent minute
        // three off, with a weekday that contradicts the date), then bit 21 alone: its parity
        // fails every minute, and the true minute is never read whole until it ends.
        Case{"MinuteFlippedFromTheStartThenItsParityFails",
             [](Feed& f) {
                 f.Minutes(7, [](auto& m) { return Flip(m, {21, 23, 42}); });
                 f.Minutes(35, [](auto& m) { return Flip(m, {21}); });
                 f.Minutes(10);
             },
             End::kLocked},
        // From the start the hour's 20 and the month's 1 turned over (parities fail); from
        // minute 32 the hour's 10 and the zone's CET bit as well, and from minute 59 those
        // alone. Minutes 32-58 thus name 12 h for 22 h with the hour's parity even, but their
        // date fails its own: that is no telegram read whole, and the wrong hour never shows
        // (every later minute fits 12 h as well as 22 h).
        Case{"HourAndDateFaultsThatLeaveOnlyTheHourWholeForAWhile",
             [](Feed& f) {
                 f.utc = UtcMinuteOf(sys_days{2016y / December / 31}, 20, 59) - 1;
                 f.zone = 60;
                 f.Minutes(32, [](auto& m) { return Flip(m, {34, 45}); });
                 f.Minutes(27, [](auto& m) { return Flip(m, {18, 33, 34, 45}); });
                 f.Minutes(61, [](auto& m) { return Flip(m, {18, 33}); });
             },
             End::kUnlocked},
        // One minute read whole, then the edges slip a second back (the next mark, whose
        // minute fails both parities, lies off the minutes counted, and with no time yet the
        // count starts afresh), then five minutes with the day's 4 and the month's 2 turned
        // over: 5 March for 1 January, a Sunday too, the parity kept. The minute read before
        // the slip still names 1 January.
        Case{"DateFaultSoonAfterTheCountStartedAfresh",
             [](Feed& f) {
                 f.utc = UtcMinuteOf(sys_days{2017y / January / 1}, 0, 5) - 1;
                 f.zone = 60;
                 SlipThenFiveFaultyMinutes(f, {38, 46});
             },
             End::kLocked},
        // The same with hour bits 29 and 30: 13 h for 10 h.
        Case{"HourFaultSoonAfterTheCountStartedAfresh",
             [](Feed& f) {
                 SlipThenFiveFaultyMinutes(f, {29, 30});
             },
             End::kLocked},
        // The weekday contradicts the date in every minute: no date is sure.
        Case{"BadWeekday", [](Feed& f) { f.Minutes(10, [](auto& m) { return Flip(m, {42}); }); },
             End::kUnlocked},
        // A suspend: the steady clock stood still for 17 minutes while the wall clock ran on.
        Case{"Suspend",
             [](Feed& f) {
                 f.Minutes(10);
                 f.utc += 17;
                 f.wallOffsetNs += 17 * kMinuteUs * 1000;
                 f.Minute();
                 EXPECT_FALSE(f.clock.Locked());
                 f.Minutes(3);
             },
             End::kLocked},
        // The edges slipped by 4 s once: the marks now sit off the running clock's grid.
        Case{"SlipOfFourSeconds",
             [](Feed& f) {
                 f.Minutes(5);
                 f.markUs -= 4'000'000;
                 f.Minutes(10);
             },
             End::kLocked},
        // The pulse of second 31 lost in every minute and taken for the mark, 28 s before the
        // true one: those marks agree with each other, but the bits read from them come from the
        // wrong seconds, so they are no slip and never move the grid (which would show each
        // minute 28 s early).
        Case{"LostPulseOfSecond31TakenForTheMark",
             [](Feed& f) {
                 f.Minutes(10);
                 f.Minutes(3, [](auto& m) {
                     const EvidenceMinute right = m;
                     for (size_t s = 0; s < 59; ++s) {
                         m.bits[s] = right.bits[(s + 32) % 59];
                     }
                     m.markUs -= 28'000'000;
                     m.edgeUs -= 28'000'000;
                     m.wallNs -= 28'000'000'000;
                     return true;
                 });
             },
             End::kUnlocked},
        // A lost pulse taken for the mark once: its minute is off the grid and ignored.
        Case{"OneFalseMark",
             [](Feed& f) {
                 f.Minutes(5);
                 f.markUs -= 25'000'000;
                 f.Minute();
                 f.markUs += 25'000'000;
                 f.Minutes(3);
             },
             End::kLocked},
        // The change to summer time, announced by bit 16 in the hour before.
        Case{"AnnouncedChangeToSummerTime",
             [](Feed& f) {
                 f.utc = UtcMinuteOf(sys_days{2004y / March / 28}, 0, 0) - 30;
                 f.zone = 60;
                 f.Minutes(30);
                 for (int i = 0; i < 59; ++i) {
                     f.Minute([](auto& m) { return m.bits[16] = 1, true; });
                 }
                 f.zone = 120;
                 f.Minutes(30);
             },
             End::kLocked},
        // Started nine minutes before the change to summer time: too few minutes to tell
        // whether it was announced, so the change is taken only once a telegram names it.
        Case{"ChangeToSummerTimeSoonAfterTheStart",
             [](Feed& f) { StartJustBeforeAZoneChange(f, 2024y / March / 31, 60, 120, true); },
             End::kLocked},
        Case{"ChangeToWinterTimeSoonAfterTheStart",
             [](Feed& f) { StartJustBeforeAZoneChange(f, 2024y / October / 27, 120, 60, true); },
             End::kLocked},
        // Should the change not come after all, that guess is never shown.
        Case{"NoChangeWhereTheCalendarHasOneSoonAfterTheStart",
             [](Feed& f) { StartJustBeforeAZoneChange(f, 2024y / March / 31, 60, 60, false); },
             End::kEither},
        // Started in the hour the change to winter time repeats (02:46 summer time), where the
        // calendar fits both zones: one minute names winter time (both zone bits turned over),
        // and every later one no single zone, past the change (02:00 winter time) and out of
        // that hour. That minute is no ground to give the time by, then or later; once the
        // zone bits are read again, the time is.
        Case{"OneWrongZoneInTheRepeatedHourThenNone",
             [](Feed& f) {
                 f.utc = UtcMinuteOf(sys_days{2024y / October / 27}, 0, 46) - 1;
                 f.Minute([](auto& m) { return Flip(m, {0, 18}); });
                 f.Minute([](auto& m) { return Flip(m, {17, 18}); });
                 f.Minutes(12, [](auto& m) { return Flip(m, {18}); });
                 f.zone = 60;
                 f.Minutes(80, [](auto& m) { return Flip(m, {17}); });
                 f.Minutes(5);
             },
             End::kLocked},
        // Locked before that hour, the running time keeps its zone through it and through the
        // announced change, though no zone bit is read from 02:00 summer time on.
        Case{"ZoneBitsUnreadableThroughTheRepeatedHour",
             [](Feed& f) {
                 f.utc = UtcMinuteOf(sys_days{2024y / October / 26}, 23, 0) - 1;
                 f.Minutes(60);
                 f.Minutes(60, [](auto& m) { return m.bits[16] = 1, m.bits[17] = 3, true; });
                 f.zone = 60;
                 f.Minutes(30, [](auto& m) { return m.bits[18] = 3, true; });
                 EXPECT_GT(f.locked, 140);
             },
             End::kLocked},
        // The date moves on at midnight and at the end of a month and a year.
        Case{"NewYear",
             [](Feed& f) {
                 f.utc = UtcMinuteOf(sys_days{2004y / December / 31}, 22, 0);
                 f.zone = 60;
                 f.Minutes(120);
             },
             End::kLocked}),
    [](const auto& tp) { return tp.param.name; });

// The edges move by a second once, from the minute that begins at `utc` on: a leap second where
// a UTC month begins; elsewhere a lost pulse taken for the mark, or a slip, whose minute is not
// shown (it would be shown a second off) until three such marks agree.
struct SecondOff {
    std::string name;
    int64_t utc;
    int64_t shiftUs;
    bool lockedAtOnce;
};

void PrintTo(const SecondOff& c, std::ostream* os) {
    *os << c.name;
}

class EvidenceSecondOff : public ::testing::TestWithParam<SecondOff> {};

TEST_P(EvidenceSecondOff, TakesTheMarkAtOnceOnlyWhereALeapSecondMayHaveBeen) {
    Feed f;
    f.utc = GetParam().utc - 11;
    f.zone = 60;
    f.Minutes(10);
    ASSERT_TRUE(f.clock.Locked());
    f.markUs += GetParam().shiftUs;
    f.Minute();
    EXPECT_EQ(f.clock.Locked(), GetParam().lockedAtOnce);
    f.Minutes(3);
    EXPECT_TRUE(f.clock.Locked());
    EXPECT_EQ(f.wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, EvidenceSecondOff,
    ::testing::Values(
        SecondOff{"LeapSecondInsertedBeforeJanuary",
                  UtcMinuteOf(sys_days{2017y / January / 1}, 0, 0), 1'000'000, true},
        SecondOff{"LeapSecondLeftOutBeforeJanuary",
                  UtcMinuteOf(sys_days{2017y / January / 1}, 0, 0), -1'000'000, true},
        SecondOff{"ASecondLateMidMonth", UtcMinuteOf(sys_days{2016y / November / 14}, 9, 33),
                  1'000'000, false},
        SecondOff{"ASecondEarlyMidMonth", UtcMinuteOf(sys_days{2016y / November / 14}, 9, 33),
                  -1'000'000, false},
        SecondOff{"ASecondLateAMinuteAfterTheMonthBegan",
                  UtcMinuteOf(sys_days{2016y / December / 1}, 0, 1), 1'000'000, false}),
    [](const auto& tp) { return tp.param.name; });

// A steady fault from the very start locks a wrong time (ten hours ahead: bits 33 and 35 keep
// the parity), which nothing can tell from the truth. Once the fault ends the wrong time is
// soon no longer shown, and the truth takes over,
// but only after it read better for as long as the wrong time had read cleanly, and within a
// day.
struct WrongStart {
    const char* name;
    std::vector<size_t> bits;  // turned over for the first 300 minutes
};

void PrintTo(const WrongStart& c, std::ostream* os) {
    *os << c.name;
}

class EvidenceWrongStart : public ::testing::TestWithParam<WrongStart> {};

TEST_P(EvidenceWrongStart, GivesWayToTheTruthAfterAsLongAgain) {
    Feed f;
    f.utc = UtcMinuteOf(sys_days{2004y / July / 14}, 0, 0);
    f.Minutes(300, [](auto& m) {
        for (const size_t b : GetParam().bits) {
            m.bits[b] ^= 1;
        }
        return true;
    });
    ASSERT_TRUE(f.clock.Locked());
    EXPECT_NE(f.clock.UtcMinute(), f.utc);
    f.wrong = 0;  // from here on: minutes the wrong time is still shown
    int minutesToTruth = 0;
    while (f.locked == 0 && minutesToTruth < 1440) {
        f.Minute();
        ++minutesToTruth;
    }
    EXPECT_GE(minutesToTruth, 300);
    EXPECT_LE(minutesToTruth, 1440);
    // The bits contradict the wrong time from the first clean minute on: it is held back after
    // a few minutes, long before the truth has caught up with its evidence.
    EXPECT_LE(f.wrong, EvidenceClock::kDoubtMinutes);
    f.Minutes(60);
    EXPECT_TRUE(f.clock.Locked());
    EXPECT_EQ(f.clock.UtcMinute(), f.utc);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EvidenceWrongStart,
    ::testing::Values(
        // 00 h reads 10 h until 09:59; the hour's parity holds.
        WrongStart{"HourBits33And35", {33, 35}},
        // 2004 reads 2010, whose 14 July is a Wednesday too; the date's parity holds.
        WrongStart{"YearBits52And54", {52, 54}}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
