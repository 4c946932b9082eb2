#include "main/time_signal_relay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CallLog : TimeSignalObserver {
    std::vector<std::string> calls;
    void OnSecondStart(int32_t second, const EdgeStamp& seen) override {
        calls.push_back("second " + std::to_string(second) + " at " +
                        std::to_string(seen.realtimeNs));
    }
    void OnBit(int32_t second, bool one) override {
        calls.push_back("bit " + std::to_string(second) + (one ? " 1" : " 0"));
    }
    void OnMinuteMark(const MinuteMarkSeen& mark) override {
        calls.push_back("mark " + std::to_string(mark.interval) + (mark.valid ? " good" : " bad"));
    }
    void OnSignalFault() override { calls.push_back("fault"); }
};

void TellAll(TimeSignalObserver& o) {
    const EdgeStamp seen{true, 1234, 7};
    o.OnSecondStart(5, seen);
    o.OnBit(5, true);
    o.OnMinuteMark({seen, 1900, true, false, {}});
    o.OnSignalFault();
}

// The form is given the relay before the time service exists and keeps it after the service
// has gone: only while a target is set does anything reach one.
TEST(TimeSignalRelayTest, PassesEachCallOnceWhileATargetIsSetAndNothingBeforeOrAfter) {
    TimeSignalRelay relay;
    CallLog log;
    TellAll(relay);  // no target yet: nothing happens, nothing breaks

    relay.target = &log;
    TellAll(relay);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"second 5 at 7", "bit 5 1", "mark 1900 good", "fault"}));

    relay.target = nullptr;
    TellAll(relay);
    EXPECT_EQ(log.calls.size(), 4u);
}

}  // namespace
