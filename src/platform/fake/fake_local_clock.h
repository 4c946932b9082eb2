#pragma once

#include <vector>

#include "platform/date_time.h"
#include "platform/local_clock.h"

// A local clock that stands still until the test moves it; records every setting.
class FakeLocalClock : public LocalClock {
  public:
    DateTime now = 0;
    int failSets = 0;  // this many SetLocalTime calls fail before one succeeds
    std::vector<SYSTEMTIME> setCalls;

    SYSTEMTIME GetLocalTime() override { return DecodeDateTime(now); }
    bool SetLocalTime(const SYSTEMTIME& t) override {
        setCalls.push_back(t);
        if (failSets > 0) {
            --failSets;
            return false;
        }
        DateTime value;
        if (!TryEncodeDateTime(t, value)) {
            return false;
        }
        now = value;
        return true;
    }
    void AdvanceMs(double ms) { now += ms / 86'400'000.0; }
};
