#pragma once

#include "main/time_signal_observer.h"

// Stands in for an observer that comes later than the form (the time service starts only once
// the settings are read) or goes earlier: tells `target` what it hears while one is set, and
// nothing otherwise.
class TimeSignalRelay : public TimeSignalObserver {
  public:
    void OnSecondStart(int32_t second, const EdgeStamp& seen) override;
    void OnBit(int32_t second, bool one) override;
    void OnMinuteMark(const MinuteMarkSeen& mark) override;
    void OnSignalFault() override;
    void OnClockSet() override;
    void OnMarkEdgeRefuted() override;

    TimeSignalObserver* target = nullptr;
};
