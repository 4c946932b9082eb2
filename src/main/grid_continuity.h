#pragma once

#include <cstdint>

// Keeps a telegram that passed every check from being shown when it does not fit the minutes
// around it. A telegram fits the running time (the last one shown, moved on by the minutes
// the steady clock counted since) or, with no running time or against it, the next telegram
// that passes the checks. Two telegrams that fit each other win over an old running time, so
// that a clock jump (a suspended PC) does not lock the display out for good.
class MinuteContinuity {
  public:
    enum class Verdict {
        kHeld,      // passed the checks but nothing confirms it yet: not shown
        kFits,      // fits the running time
        kConfirms,  // fits the held telegram before it, which is now good as well
    };

    // `utcMinute`: the telegram as minutes since 1970 UTC; `markUs`: the steady clock at the
    // start of that minute.
    Verdict Offer(int64_t utcMinute, int64_t markUs);
    // Whether the telegram would fit the running time, without offering it.
    bool FitsRunningTime(int64_t utcMinute, int64_t markUs) const {
        return Fits(running_, utcMinute, markUs);
    }
    // Minutes between the held telegram and the last one offered (kConfirms only).
    int64_t ConfirmedGap() const { return confirmedGap_; }
    // Forgets everything, e.g. when the signal source changes.
    void Reset() { *this = MinuteContinuity{}; }

  private:
    struct Anchor {
        bool set = false;
        int64_t utcMinute = 0;
        int64_t markUs = 0;
    };

    // Minutes after `a` that `markUs` lies, or -1 when it is not whole minutes after it.
    static int64_t MinutesAfter(const Anchor& a, int64_t markUs);
    static bool Fits(const Anchor& a, int64_t utcMinute, int64_t markUs);

    Anchor running_;
    Anchor held_;
    int64_t confirmedGap_ = 0;
};
