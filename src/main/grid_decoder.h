#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Decodes the time code by following the grid of seconds instead of classifying each interval
// on its own: the pulses start every second, so a pulse is measured as the time the line spends
// at its pulse level in a window around the expected start, and a spike anywhere else in the
// second changes nothing.
//
// It finds the grid from a histogram of the phases of pulse starts (a level as long as a pulse
// followed by one as long as a pause, which also tells which level is the pulse, since the
// receiver's polarity is unknown), tracks its phase and rate from the leading edges,
// and finds it again when the signal comes back on another phase. The minute is found by the
// second without a pulse. Fixed size, no allocation, no thread: all work happens in Edge().
class GridDecoder {
  public:
    // What one second held.
    enum Second : uint8_t { kZero, kOne, kNoPulse, kUnreadable };
    // A bit this close to the limit between a 100 and a 200 ms pulse may be the wrong one.
    static constexpr uint8_t kDoubtfulMs = 40;

    enum class EventKind : uint8_t {
        // The first rising edge into the pulse near a second's expected start; for second 0
        // the one that ended the minute mark.
        kSecondStart,
        kLeadingEdge,  // a second ended: its leading edge, the one nearest the grid
        kFault,        // a second could not be read, a pulse was lost, or the grid was lost
        kMinute,       // a minute mark: Minute() holds what the minute brought
    };

    struct Event {
        EventKind kind = EventKind::kFault;
        int second = 0;       // kSecondStart, kLeadingEdge: second of the minute, 0..60, or -1
        int64_t edgeUs = 0;   // kSecondStart, kLeadingEdge: when the edge was seen
        int64_t edgeTag = 0;  // kSecondStart, kLeadingEdge: what the caller passed with it
        // kLeadingEdge: what the second that ended held; kFault: kNoPulse for a pulse lost
        // inside the minute, which leaves the grid and the count of seconds as they were.
        Second held = kUnreadable;
        uint8_t marginMs = 0;  // kLeadingEdge: ms between its pulse time and the 0/1 limit
        bool onGrid = false;   // kLeadingEdge: near enough the grid to stamp its second
    };

    // The bits of the minute that ended with a mark.
    struct Minute {
        bool complete = false;  // the seconds 0..58 were found (plus 59 in a leap minute)
        bool leap = false;      // the minute had 61 seconds
        // Not complete, but its last seconds were read since the grid was found: `bits` holds
        // them, the rest unread.
        bool partial = false;
        bool onTime = false;  // the mark is the edge that began second 0, on the grid
        // The second before the mark's pause held a pulse. A longer pause may hide a jump of
        // the steady clock by whole seconds, which lost pulses look just like: the count of
        // seconds up to the mark is then unproven.
        bool afterPulse = false;
        int64_t startUs = 0;  // expected start of second 0 of the next minute
        // The unbroken run of the grid the minute was read on (it changes whenever the grid
        // is found anew, after a dropout or on another phase), and the seconds of that run
        // counted up to second 0 of the next minute: within one run they number the minutes
        // exactly, whatever the steady clock's rate.
        uint32_t run = 0;
        int64_t runSecond = 0;
        std::array<uint8_t, 59> bits{};     // kZero, kOne, or kUnreadable where unread or lost
        std::array<uint8_t, 59> margins{};  // how sure each bit is: ms from the 0/1 limit
    };

    // One edge of the receiver's output at `us` microseconds on a steady clock; times must not
    // go backwards. `tag` comes back with the events that name this edge.
    void Edge(int64_t us, int64_t tag = 0);

    // The events of the last Edge() call, in order.
    int EventCount() const { return eventCount_; }
    const Event& EventAt(int i) const { return events_[static_cast<size_t>(i)]; }
    const Minute& LastMinute() const { return minute_; }

    bool Locked() const { return locked_; }
    // Second of the minute being received, or -1 before the first minute mark.
    int SecondOfMinute() const { return second_; }
    // Which of the two line levels (counted from the first edge) is the pulse.
    bool PulseLevel() const { return pulseLevel_; }
    int64_t PeriodUs() const { return periodUs_; }

  private:
    static constexpr int kBins = 100;      // 10 ms each over one nominal second
    static constexpr int kRingSize = 64;   // seconds kept for the minute check
    static constexpr int kMaxEvents = 16;  // more than one edge can produce

    void Emit(EventKind kind, int second = 0, int64_t us = 0, int64_t tag = 0,
              Second held = kUnreadable, uint8_t marginMs = 0);
    void Vote(int64_t us);
    // Whether the edge at `us` ends the pause after a pulse, and where that pulse began.
    bool PulseStart(int64_t us, int64_t& startUs) const;
    void Decay(int64_t us);
    bool BestPeak(bool& level, int64_t& phaseUs) const;
    void TryLock(int64_t us);
    void AddLevelTime(int64_t from, int64_t to);
    void CloseSeconds(int64_t us);
    void CloseSecond();
    void SkipSilentSeconds(int64_t us);
    void Record(Second s, int32_t pulseUs);
    void CheckMinuteMark();
    void FinishMinute(bool onTime);
    void Reanchor(int64_t closedEnd);
    void StartSecondAfter(int64_t us);
    int64_t WindowStart() const;
    int64_t WindowEnd() const;

    // Edge level: toggles with every edge, counted from the first one.
    bool level_ = false;
    bool pulseLevel_ = true;
    bool haveEdge_ = false;
    int64_t lastUs_ = 0;
    // The edges before lastUs_, latest first: the pieces of the pulse that just ended.
    std::array<int64_t, 7> beforeUs_{};

    // Phase histogram, per level after the edge, decayed over time.
    std::array<std::array<float, kBins>, 2> hist_{};
    int64_t histUs_ = 0;

    // Grid.
    bool locked_ = false;
    int64_t startUs_ = 0;  // expected start of the current second
    int64_t periodUs_ = 1'000'000;
    // Time at the pulse level inside the current window: the longest run of it, where gaps as
    // short as a spike inside a pulse join the pieces; and the run being measured.
    int32_t pulseUs_ = 0;
    int32_t runUs_ = 0;
    int64_t runEndUs_ = 0;
    bool leadSeen_ = false;
    int64_t leadUs_ = 0;  // leading edge nearest the grid so far
    int64_t leadTag_ = 0;
    bool leadSplit_ = false;  // the lead ends a gap as short as one inside a pulse
    // The pulse the last edge ended the pause after, which votes for the grid.
    bool voted_ = false;
    int64_t voteStartUs_ = 0;
    bool firstLeadSeen_ = false;
    int missedLeads_ = 0;
    int checkCountdown_ = 0;  // seconds since the grid was last compared with the histogram
    uint32_t run_ = 0;        // counts the times the grid was found anew
    int64_t runSeconds_ = 0;  // seconds closed since then

    // Seconds of the minute.
    int second_ = -1;
    std::array<uint8_t, kRingSize> ring_{};
    std::array<uint8_t, kRingSize> margins_{};  // ms between the pulse time and the 0/1 limit
    int ringHead_ = 0;                          // next slot to write
    int ringCount_ = 0;                         // valid entries, up to kRingSize
    bool minutePending_ = false;
    bool markFramed_ = false;  // the seconds before the last mark read as a telegram

    Minute minute_;
    std::array<Event, kMaxEvents> events_{};
    int eventCount_ = 0;
};
