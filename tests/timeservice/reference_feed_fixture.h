#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "main/main_form_fixture.h"
#include "main/time_signal_relay.h"
#include "signal_generator/telegram_bits.h"
#include "timeservice/realtime_source.h"
#include "timeservice/reference_clock_feed.h"
#include "timeservice/sample_sink.h"

namespace sg = signal_generator;

// Keeps every sample and how long after its edge it was written.
struct RecordingSink : SampleSink {
    explicit RecordingSink(RealtimeSource& c) : clock(c) {}
    RealtimeSource& clock;
    std::vector<ReferenceSample> samples;
    std::vector<int64_t> delays;
    void Take(const ReferenceSample& s) override {
        samples.push_back(s);
        delays.push_back(clock.NowNs() - s.receivedNs);
    }
};

// CLOCK_REALTIME on the fixture's millisecond counter: the true UTC of the signal plus `aheadNs`.
struct CounterRealtime : RealtimeSource {
    explicit CounterRealtime(FakePerformanceCounter& c) : counter(c) {}
    int64_t NowNs() override { return originNs + counter.ticks * 1'000'000 + aheadNs; }
    FakePerformanceCounter& counter;
    int64_t originNs = 0;
    int64_t aheadNs = 0;
};

inline int64_t UtcNs(sg::UtcMinute m, int second = 0) {
    return (std::chrono::duration_cast<std::chrono::seconds>(m.time_since_epoch()).count() +
            second) *
           1'000'000'000;
}

inline sg::UtcMinute Minute(int y, unsigned mo, unsigned d, int h, int mi) {
    using namespace std::chrono;
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
}

// The feed comes after the form, which hears the signal through this from the start.
struct FeedRelay {
    TimeSignalRelay relay;
};

// The whole program's decoder on virtual time, feeding the reference clock. The signal starts
// at the beginning of a UTC minute; each minute sent ends with the mark of the next one.
class ReferenceFeedTest : private FeedRelay, public MainFormTest {
  protected:
    ReferenceFeedTest() : MainFormTest({.timeSignal = &relay}) {
        relay.target = &feed;
        form.FSetClock = false;
        realtime.aheadNs = 3'000'000;
    }

    void StartAt(sg::UtcMinute start) {
        current = start;
        realtime.originNs = UtcNs(start) - counter.ticks * 1'000'000;
    }
    // The intervals sent during the current UTC minute.
    std::vector<int64_t> Intervals(std::optional<sg::UtcMinute> leapAfter = std::nullopt) const {
        const sg::TelegramBits bits = sg::EncodeMinute(sg::DescribeMinute(current, leapAfter));
        std::vector<int> ones;
        for (int s = 0; s < 59; ++s) {
            if (bits[static_cast<size_t>(s)]) {
                ones.push_back(s);
            }
        }
        return MinuteIntervals(ones);
    }
    void Send(const std::vector<int64_t>& intervals) {
        for (int64_t ms : intervals) {
            Edge(ms);
        }
        current += std::chrono::minutes{1};
    }
    void SendMinutes(int n, std::optional<sg::UtcMinute> leapAfter = std::nullopt) {
        for (int i = 0; i < n; ++i) {
            Send(Intervals(leapAfter));
        }
    }
    // The same with every edge carrying its realtime stamp, as the serial layer's do: the
    // reception by evidence learns what a second held only when the second has ended.
    void SendStamped(const std::vector<int64_t>& intervals) {
        for (int64_t ms : intervals) {
            counter.AdvanceMs(ms);
            clock.AdvanceMs(static_cast<double>(ms));
            form.Flanke(EdgeStamp{true, counter.ticks, realtime.NowNs()});
            Idle();
        }
        current += std::chrono::minutes{1};
    }
    void SendStampedMinutes(int n, std::optional<sg::UtcMinute> leapAfter = std::nullopt) {
        for (int i = 0; i < n; ++i) {
            SendStamped(Intervals(leapAfter));
        }
    }

    sg::UtcMinute current{};
    CounterRealtime realtime{counter};
    RecordingSink sink{realtime};
    ReferenceClockFeed feed{realtime, sink};
};
