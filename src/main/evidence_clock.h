#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "main/suspend_watch.h"

// One minute as the grid of seconds read it, for the evidence clock.
struct EvidenceMinute {
    bool complete = false;  // the bits below were read (unread ones marked so); else none counts
    std::array<uint8_t, 59> bits{};     // 0, 1, or anything else for unread
    std::array<uint8_t, 59> margins{};  // ms between each bit's pulse time and the 0/1 limit
    int64_t markUs = 0;                 // steady clock at the start of the minute they announce
    int64_t periodUs = 1'000'000;       // the steady clock's length of one received second
    int64_t edgeUs = 0;                 // steady clock of the edge that told the minute
    int64_t wallNs = 0;                 // the wall clock's stamp of that edge; 0 when unknown
};

// Decodes the time by evidence gathered over many minutes and keeps it with a clock that runs
// on the steady counter between telegrams.
//
// Every candidate value of each field (time of day, day, weekday, month, year, zone) holds a
// score. Each minute a candidate gains for every bit that agrees with what it predicts for
// that minute and loses for every bit that disagrees, by how clearly the bit was read; an
// unread bit counts nothing. The candidates move on with the running clock, so a steady
// interferer costs the truth a little every minute but builds no lasting lead for a wrong value
// that moves with time the way the truth does. The time is locked once every field's best
// candidate leads its runner-up clearly; from then on the running time is kept, and it gives
// way to another only when that one's evidence overwhelms it. A contradiction short of that
// only stops the lock. Fixed size, no allocation.
class EvidenceClock {
  public:
    // Lead over the runner-up that locks a field (two clean minutes; the zone, which must also
    // fit the calendar, one), and the deficit of the
    // running time that ends the lock or hands it to another time.
    static constexpr int32_t kLockTimeOfDay = 12;
    static constexpr int32_t kLockDate = 6;
    static constexpr int32_t kLockZone = 4;
    static constexpr int32_t kUnlock = 48;
    static constexpr int32_t kSwitch = 600;
    // Besides that lead, another time takes over only after it read better than the running
    // one in nearly every minute for this long (two changes of the hour at least), and for as
    // long as the running time had read cleanly before, up to a day. A steady interferer that
    // turns hour bits over fits some other hour better in some hours, never across them.
    static constexpr int32_t kSwitchMinutes = 121;
    static constexpr int32_t kMaxConfirmed = 1440;
    // A bit read clearly against the running time in this many minutes in a row holds the
    // lock back until it agrees again: a steady fault that locked a wrong time has ended, or
    // one has begun; either way the time is in doubt, whatever the scores say.
    static constexpr int kDoubtMinutes = 3;

    void Minute(const EvidenceMinute& m);
    // The program set the PC clock: its wall clock jumps without a suspend.
    void ClockSet() { suspend_.Forget(); }
    void Reset() { *this = EvidenceClock{}; }

    // Locked, the last minute given lay on the running clock's grid of minutes, and its zone
    // is sure.
    bool Locked() const;
    // The minute that began at the last mark, as minutes since 1970 UTC, and its zone (local
    // time minus UTC); meaningful while locked.
    int64_t UtcMinute() const { return running_.utcMinute; }
    int32_t ZoneMinutes() const { return running_.zoneMinutes; }
    // The smallest lead of a best candidate over its runner-up, in score points.
    int32_t Quality() const { return quality_; }
    // The last minute, read at the running clock's mark, contradicts the running time clearly:
    // in two or more bits of the time and the date, or in its frame (bits 0 and 20). Noise
    // seldom does that; a count of seconds that slipped against the signal does, and then the
    // mark's edges are not the seconds the running time names.
    bool Contradicted() const { return contradicted_; }

  private:
    struct Running {
        bool set = false;
        int64_t utcMinute = 0;
        int32_t zoneMinutes = 60;
    };
    template <size_t N>
    struct Field {
        std::array<int32_t, N> score{};
        int Best() const;
        int32_t Lead() const;  // best minus runner-up
        void Normalise(int32_t cap);
    };

    bool Advance(const EvidenceMinute& m);
    void AdvanceMinutes(int64_t k);
    void AdvanceDay();
    void Score(const EvidenceMinute& read);
    void Decide();
    void JudgeZone();
    bool Candidate(Running& out) const;
    // A minute read whole in the last minutes names another time of day or date than `r`.
    bool Conflicts(const Running& r) const;
    void MoveWholeTime(int64_t minutes);
    void Challenge(const EvidenceMinute& m);
    bool Overwhelms(const Running& candidate, int32_t deficit) const;
    // A bit of the time or the date read against the running time kDoubtMinutes in a row.
    bool Doubted() const;
    int32_t Deficit(const Running& r) const;
    void Forget();
    // Forgets the evidence and counts the minutes from this mark on.
    void StartAfresh(int64_t markUs);

    Field<1440> timeOfDay_;  // local minute of the day
    // The time of day and the date (days since 1970) the last telegram read whole (time and
    // date) named, moved on with the clock; -1 for none.
    int32_t wholeTimeOfDay_ = -1;
    int32_t wholeDate_ = -1;
    Field<31> day_;
    Field<7> weekday_;
    Field<12> month_;
    Field<100> year_;
    Field<2> zone_;  // CET, CEST

    Running running_;
    bool locked_ = false;
    // Minutes the running time read without a contradicting bit since it was taken.
    int32_t confirmed_ = 0;
    // Per bit of the time and the date (seconds 21-57): the minutes in a row it was read
    // clearly against the running time.
    std::array<uint8_t, 37> against_{};
    // The best other time, and the minutes it read better (or not) than the running one.
    Running challenger_;
    int32_t better_ = 0;
    int32_t notBetter_ = 0;
    bool onGrid_ = false;
    // The zone bits the last minute read clearly (bit 17 lowest), 0 for none; whether the
    // running time was locked outside the hour the change to winter time repeats, where the
    // calendar tells its zone (else its zone is sure only in a minute whose bits name it);
    // whether it was in that hour at the last minute.
    uint32_t zoneRead_ = 0;
    bool zonePinned_ = false;
    bool inRepeatedHour_ = false;
    bool contradicted_ = false;
    int32_t quality_ = 0;

    // The reference of the running clock: the last minute taken.
    bool haveRef_ = false;
    int64_t refUs_ = 0;
    // Marks off the reference's grid of minutes that agree with each other.
    bool haveOff_ = false;
    int64_t offUs_ = 0;
    int offCount_ = 0;
    SuspendWatch suspend_;
    // What the last minutes read whole, each part on its own (-1 where it was not): kept
    // across a fresh start.
    struct Reading {
        bool set = false;
        int64_t markUs = 0;
        int32_t timeOfDay = -1;
        int32_t date = -1;
    };
    std::array<Reading, 12> readings_{};
    size_t readingHead_ = 0;
    // Bit 16 (a zone change announced) over the last 64 minutes, newest lowest.
    uint64_t announced_ = 0;
    uint64_t announceRead_ = 0;
};
