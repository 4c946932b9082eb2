#pragma once

#include "platform/timer.h"

// A timer that fires only when the test says so.
class FakeTimer : public Timer {
  public:
    bool enabled = false;
    int interval = 1000;
    int starts = 0;  // how often the timer was (re)started

    void SetEnabled(bool value) override {
        if (value && !enabled) {
            ++starts;
        }
        enabled = value;
    }
    bool Enabled() const override { return enabled; }
    void SetInterval(int ms) override { interval = ms; }
    int Interval() const override { return interval; }

    // Fires one tick if the timer runs.
    void Fire() {
        if (enabled && OnTimer) {
            OnTimer();
        }
    }
};
