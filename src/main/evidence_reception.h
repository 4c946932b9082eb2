#pragma once

#include <cstdint>

#include "main/evidence_clock.h"
#include "main/grid_decoder.h"
#include "main/suspend_watch.h"
#include "platform/edge_stamp.h"
#include "platform/system_time.h"

class TimeSignalObserver;

// The grid of seconds and the evidence clock together: edges in; the seconds, the faults and,
// at every minute mark, the running time and whether it is locked out. It tells the time
// signal's observer (the feed for a time daemon) what it finds, whichever mode drives the
// display, and touches nothing of the window.
class EvidenceReception {
  public:
    // What a minute mark brought.
    struct Verdict {
        bool locked = false;
        bool complete = false;  // the minute's bits were all found
        bool onTime = false;    // the mark's edge began second 0 on the grid
        // The count of seconds up to the mark is proven: no pause longer than the mark's
        // before it, which would hide a jump of the steady clock.
        bool proven = false;
        int64_t startUs = 0;  // steady clock at the start of the minute
        // The minute that began at the mark, German time as sent (no display offsets),
        // seconds 0, and its zone; meaningful while locked.
        SYSTEMTIME german{};
        int32_t zoneMinutes = 60;
    };

    // One edge at `us` on the steady clock, stamped as `seen`. `observer` may be null.
    void Edge(int64_t us, const EdgeStamp& seen, TimeSignalObserver* observer);
    // The PC clock was set at the last edge: the stamps taken before it belong to the old clock.
    void ClockSet(TimeSignalObserver* observer);
    void Reset();

    // The grid's events of the last Edge(), and the verdict of its minute mark if it had one.
    const GridDecoder& Grid() const { return grid_; }
    const Verdict& LastVerdict() const { return verdict_; }
    const EvidenceClock& Clock() const { return clock_; }
    // The last edge came after a suspend of the PC: all that was counted before is gone.
    bool Resumed() const { return resumed_; }

  private:
    void SecondEdge(const GridDecoder::Event& edge, TimeSignalObserver& observer);
    void Minute(int64_t us, const EdgeStamp& seen, TimeSignalObserver* observer);

    GridDecoder grid_;
    EvidenceClock clock_;
    Verdict verdict_;
    SuspendWatch suspend_;
    bool resumed_ = false;
    int64_t markTag_ = 0;  // the stamp told with the last mark on time, until its second ends
};
