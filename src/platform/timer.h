#pragma once

#include <functional>

// A timer of the user-interface thread. Enabling a disabled timer starts a full interval
// from that moment; changing the interval of a running timer restarts it.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual int Interval() const = 0;

    std::function<void()> OnTimer;
};
