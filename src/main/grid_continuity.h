#pragma once

#include <cstdint>

// Keeps a telegram that passed every check from being shown when it does not fit the minutes
// around it. A telegram fits the running time (the last one shown, moved on by the minutes
// counted since) or, with no running time, the next telegram that passes the checks.
//
// While the grid of seconds has been followed without a break since the running time was last
// confirmed, the minutes are counted exactly and a telegram that disagrees is never shown,
// however often it repeats: an interferer that hits the same seconds every minute repeats its
// fault too. Only a long run of telegrams read without any mended bit, one a minute, none of
// them agreeing, whose difference from the running time changes as the time moves on, replaces
// it: a steady interferer's difference stays the same bits. After a break of the grid (a
// dropout, the signal found elsewhere, a suspended PC) two telegrams that fit each other win,
// so that a clock jump does not lock the display out for good; neither of the two may have a
// mended bit.
class MinuteContinuity {
  public:
    enum class Verdict {
        kHeld,      // passed the checks but nothing confirms it yet: not shown
        kFits,      // fits the running time
        kConfirms,  // fits the telegram before it, which is now good as well
    };

    // One telegram that passed the checks.
    struct Reading {
        int64_t utcMinute = 0;    // the telegram as minutes since 1970 UTC
        int64_t markUs = 0;       // the steady clock at the start of that minute
        uint32_t run = 0;         // the unbroken run of the grid it was read on
        int64_t runSecond = 0;    // the run's seconds counted up to the start of that minute
        bool mended = false;      // a time bit was filled in from the parity or turned over
        uint64_t timeBits = 0;    // the time bits as read, bit s for second s
        int32_t zoneMinutes = 0;  // the announced local time minus UTC
    };

    Verdict Offer(const Reading& r);
    // Whether the telegram would fit the running time, without offering it.
    bool FitsRunningTime(const Reading& r) const { return Fits(running_, r); }
    // Minutes between the confirmed telegram and the last one offered (kConfirms only).
    int64_t ConfirmedGap() const { return confirmedGap_; }
    // Forgets everything, e.g. when the signal source changes.
    void Reset() { *this = MinuteContinuity{}; }

  private:
    struct Anchor {
        bool set = false;
        Reading at;
    };

    // Minutes after `a` that `r` lies, or -1 when it is not whole minutes after it.
    static int64_t MinutesAfter(const Anchor& a, const Reading& r);
    static bool Fits(const Anchor& a, const Reading& r);
    Verdict Challenge(const Reading& r);
    Verdict Take(const Reading& r, int64_t gap);

    Anchor running_;
    Anchor held_;
    // Telegrams that disagree with a running time the grid still follows.
    Anchor challenger_;
    int challengeMinutes_ = 0;
    uint64_t challengeDifference_ = 0;
    bool differenceChanged_ = false;
    int64_t confirmedGap_ = 0;
};
