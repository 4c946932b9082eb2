#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "main/fake_services.h"
#include "main/main_form.h"
#include "platform/date_time.h"

// A local date and time as a DateTime.
inline DateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    const auto u = [](int v) { return static_cast<uint16_t>(v); };
    DateTime v = 0;
    EXPECT_TRUE(TryEncodeDateTime(SYSTEMTIME{u(y), u(mo), 0, u(d), u(h), u(mi), u(s), 0}, v));
    return v;
}

// Records what the decoder reports for the quality plot.
struct PlotRecorder : IntervalPlot {
    std::vector<std::pair<int32_t, int32_t>> points;
    void PlotInterval(int32_t ms, int32_t second) override { points.emplace_back(ms, second); }
};

// A TMainForm on fake services; the counter runs at 1000 ticks per second so that an interval
// is exactly the milliseconds the test advances.
class MainFormTest : public ::testing::Test, protected FakeServices {
  protected:
    // The form tells `observers` what it sees, and the plot what it reports for the quality
    // window.
    explicit MainFormTest(FormObservers observers = {})
        : form(Services(Plotting(observers, plot))) {
        counter.frequency = 1000;
        form.MilliSec_reset();
    }

    // One edge after `ms` milliseconds; then, as the event loop would, the idle handler.
    void Edge(int64_t ms) {
        counter.AdvanceMs(ms);
        clock.AdvanceMs(static_cast<double>(ms));
        form.Flanke();
        if (autoIdle) {
            Idle();
        }
    }
    void Edges(std::initializer_list<int64_t> intervals) {
        for (int64_t ms : intervals) {
            Edge(ms);
        }
    }

    // The intervals of one minute whose seconds 0-58 carry `ones` as 1 bits, ending with the
    // minute mark; pulses of 100 and 200 ms.
    static std::vector<int64_t> MinuteIntervals(const std::vector<int>& ones) {
        std::vector<int64_t> out;
        for (int s = 0; s <= 58; ++s) {
            bool one = false;
            for (int o : ones) {
                one = one || o == s;
            }
            const int64_t len = one ? 200 : 100;
            out.push_back(len);
            out.push_back((s == 58 ? 2000 : 1000) - len);
        }
        return out;
    }
    void SendMinute(const std::vector<int>& ones) {
        for (int64_t ms : MinuteIntervals(ones)) {
            Edge(ms);
        }
    }
    void Idle() {
        bool done = false;
        form.MyOnIdle(done);
    }

    bool autoIdle = true;
    PlotRecorder plot;
    TMainForm form;

  private:
    static FormObservers Plotting(FormObservers observers, IntervalPlot& plot) {
        observers.quality = &plot;
        return observers;
    }
};

// 1 bits of the minute Wednesday 14 July 2004 10:37, summer time.
inline const std::vector<int> kJuly14_1037 = {17, 21, 22, 23, 25, 26, 28, 33, 35,
                                              38, 40, 42, 43, 45, 46, 47, 52};
