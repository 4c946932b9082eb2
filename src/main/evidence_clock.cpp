#include "main/evidence_clock.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "main/telegram_bits.h"

namespace {

using namespace std::chrono;

constexpr int64_t kMinuteUs = 60'000'000;
constexpr int32_t kMinutesPerDay = 1440;
// A mark this close to a whole number of minutes after the last one taken is on the running
// clock's grid: the steady clock's own error over a dropout is far less, a mark a whole second
// off (a lost pulse taken for it, or edges that slipped) is not.
constexpr int64_t kOnGridUs = 500'000;
// Where a month ended in between, a leap second may have made a minute a second longer (or
// shorter): a mark this close to a whole number of minutes is on the grid then.
constexpr int64_t kLeapSlackUs = 1'500'000;
// A time is not taken while a minute read whole this recently named another.
constexpr int64_t kConflictWindowUs = 10 * kMinuteUs;
// The steady clock carries the minutes across a silence this long at most.
constexpr int64_t kMaxFreeRunUs = int64_t{4} * 60 * kMinuteUs;
// Marks off the grid that agree with each other this often move the grid to them: the edges
// slipped by whole seconds, so the running clock's seconds were off, not its minutes.
constexpr int kOffMarksToMove = 3;
// The seconds 21-35: minute, hour and their parities.
constexpr uint64_t kTimeOfDayBits = ((uint64_t{1} << 15) - 1) << 21;
// The bits that put the running time in doubt when read against it minutes in a row: those of
// the time and the date but the weekday. A wrong date differs from the true one in its day,
// month or year; a weekday alone, turned over, leaves the date to the other bits.
constexpr uint64_t kWeekdayBits = uint64_t{0b111} << 42;
constexpr uint64_t kDoubtingBits = (((uint64_t{1} << 37) - 1) << 21) & ~kWeekdayBits;
// Bits of the time and the date read clearly against the running time that make its minute
// contradicted.
constexpr int kContradictingBits = 2;
// A clear bit counts double a doubtful one.
constexpr uint8_t kClearMarginMs = 25;
// Caps that keep old evidence from outweighing new for ever.
constexpr int32_t kCap = 1000;
constexpr int32_t kZoneCap = 120;
// Minutes of the hour before a zone change that must have been read to tell whether it was
// announced.
constexpr int kAnnouncedMinutesRead = 10;
constexpr int kCet = 0;
constexpr int kCest = 1;

// Bits 17 and 18 (17 lowest) as a zone, minutes ahead of UTC, sends them.
constexpr uint32_t ZoneBits(int32_t zoneMinutes) {
    return zoneMinutes == 120 ? 0b01U : 0b10U;
}

constexpr uint32_t Bcd(unsigned v) {
    return (v / 10) << 4 | v % 10;
}

constexpr uint32_t Parity(uint32_t v) {
    return static_cast<uint32_t>(std::popcount(v) & 1);
}

// Minute BCD in bits 0-6 and its parity in 7, hour BCD in 8-13 and its parity in 14, as the
// seconds 21-35 send them.
struct TimeCodes {
    std::array<uint16_t, kMinutesPerDay> code{};
    constexpr TimeCodes() {
        for (unsigned i = 0; i < kMinutesPerDay; ++i) {
            const uint32_t m = Bcd(i % 60);
            const uint32_t h = Bcd(i / 60);
            code[i] = static_cast<uint16_t>(m | Parity(m) << 7 | h << 8 | Parity(h) << 14);
        }
    }
};
constexpr TimeCodes kTimeCodes;

// What one minute's bits say about a field: the bits, and which were read clearly or doubtfully.
struct Received {
    uint32_t value = 0;
    uint32_t clear = 0;
    uint32_t doubtful = 0;
};

Received Read(const EvidenceMinute& m, int first, int count) {
    Received r;
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<size_t>(first + i);
        const uint8_t b = m.bits[s];
        if (b > 1) {
            continue;
        }
        r.value |= uint32_t{b} << i;
        (m.margins[s] >= kClearMarginMs ? r.clear : r.doubtful) |= uint32_t{1} << i;
    }
    return r;
}

int32_t Agreement(const Received& r, uint32_t predicted) {
    const uint32_t differ = r.value ^ predicted;
    auto pc = [](uint32_t v) { return static_cast<int32_t>(std::popcount(v)); };
    return 2 * (pc(r.clear & ~differ) - pc(r.clear & differ)) + pc(r.doubtful & ~differ) -
           pc(r.doubtful & differ);
}

template <size_t N>
void Rotate(std::array<int32_t, N>& a, int64_t by) {
    const auto k = static_cast<size_t>(((by % static_cast<int64_t>(N)) + N) % N);
    std::rotate(a.begin(), a.end() - static_cast<ptrdiff_t>(k), a.end());
}

// 01:00 UTC on the last Sunday of `m` in `y`, as minutes since 1970: when the zone changes.
int64_t ZoneChangeAt(year y, month m) {
    const sys_days sunday{year_month_weekday_last{y / m / Sunday[std::chrono::last]}};
    return duration_cast<minutes>(sunday.time_since_epoch()).count() + 60;
}

// Whether a UTC month begins at one of the `k` minutes after `utcMinute`: where a leap second
// may have ended the minute before.
bool MonthBegins(int64_t utcMinute, int64_t k) {
    if (k < 1) {
        return false;
    }
    const int64_t last = utcMinute + k;
    const year_month_day ymd{sys_days{days{last >= 0 ? last / kMinutesPerDay : 0}}};
    const sys_days first{ymd.year() / ymd.month() / 1};
    const int64_t begins = duration_cast<minutes>(first.time_since_epoch()).count();
    return begins > utcMinute && begins <= last;
}

// Whether the calendar has `zone` (local time minus UTC) at `utcMinute`.
bool FitsCalendar(int64_t utcMinute, int32_t zone) {
    const year y = year_month_day{sys_days{days{(utcMinute + zone) / kMinutesPerDay}}}.year();
    const bool summer = utcMinute >= ZoneChangeAt(y, March) && utcMinute < ZoneChangeAt(y, October);
    return summer == (zone == 120);
}

struct LocalFields {
    int timeOfDay = 0;
    int day = 0;  // 0-based
    int weekday = 0;
    int month = 0;
    int year = 0;
    unsigned lastDay = 31;
};

LocalFields FieldsOf(int64_t localMinute) {
    const int64_t d = localMinute >= 0 ? localMinute / kMinutesPerDay
                                       : -((-localMinute + kMinutesPerDay - 1) / kMinutesPerDay);
    const sys_days date{days{d}};
    const year_month_day ymd{date};
    LocalFields f;
    f.timeOfDay = static_cast<int>(localMinute - d * kMinutesPerDay);
    f.day = static_cast<int>(static_cast<unsigned>(ymd.day())) - 1;
    f.weekday = static_cast<int>(weekday{date}.iso_encoding()) - 1;
    f.month = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    f.year = ((static_cast<int>(ymd.year()) % 100) + 100) % 100;
    f.lastDay = static_cast<unsigned>(year_month_day_last{ymd.year() / ymd.month() / last}.day());
    return f;
}

// How well one minute's bits fit a time: the agreement over the time of day and the date, and
// whether no read bit contradicted it.
struct Fit {
    int32_t agreement = 0;
    bool clean = true;
    uint64_t against = 0;  // the seconds whose bit was read clearly and contradicts
};

Fit FitOf(const EvidenceMinute& m, int64_t localMinute) {
    const LocalFields f = FieldsOf(localMinute);
    Fit fit;
    auto add = [&](int first, int count, uint32_t predicted) {
        const Received r = Read(m, first, count);
        fit.agreement += Agreement(r, predicted);
        fit.clean = fit.clean && ((r.value ^ predicted) & (r.clear | r.doubtful)) == 0;
        fit.against |= uint64_t{(r.value ^ predicted) & r.clear} << first;
    };
    add(21, 15, kTimeCodes.code[static_cast<size_t>(f.timeOfDay)]);
    add(36, 6, Bcd(static_cast<unsigned>(f.day + 1)));
    add(42, 3, static_cast<uint32_t>(f.weekday + 1));
    add(45, 5, Bcd(static_cast<unsigned>(f.month + 1)));
    add(50, 8, Bcd(static_cast<unsigned>(f.year)));
    return fit;
}

}  // namespace

template <size_t N>
int EvidenceClock::Field<N>::Best() const {
    return static_cast<int>(std::max_element(score.begin(), score.end()) - score.begin());
}

template <size_t N>
int32_t EvidenceClock::Field<N>::Lead() const {
    const auto best = static_cast<size_t>(Best());
    int32_t second = 0;
    for (size_t i = 0; i < N; ++i) {
        if (i != best) {
            second = std::max(second, score[i]);
        }
    }
    return score[best] - second;
}

template <size_t N>
void EvidenceClock::Field<N>::Normalise(int32_t cap) {
    const int32_t over = std::max(score[static_cast<size_t>(Best())] - cap, 0);
    for (int32_t& s : score) {
        s = std::max(s - over, 0);
    }
}

void EvidenceClock::Forget() {
    *this = EvidenceClock{};
}

void EvidenceClock::StartAfresh(int64_t markUs) {
    const SuspendWatch suspend = suspend_;
    const auto readings = readings_;
    const size_t head = readingHead_;
    Forget();
    suspend_ = suspend;
    // What was read stays true though the count of minutes is lost.
    readings_ = readings;
    readingHead_ = head;
    haveRef_ = true;
    refUs_ = markUs;
}

void EvidenceClock::Minute(const EvidenceMinute& m) {
    contradicted_ = false;
    zoneRead_ = 0;
    onGrid_ = Advance(m);
    if (!onGrid_) {
        return;
    }
    Score(m);
    Decide();
    JudgeZone();
}

bool EvidenceClock::Advance(const EvidenceMinute& m) {
    if (suspend_.Jumped(m.edgeUs, m.wallNs)) {
        const SuspendWatch suspend = suspend_;
        Forget();
        suspend_ = suspend;
    }
    if (!haveRef_ || m.markUs - refUs_ > kMaxFreeRunUs) {
        StartAfresh(m.markUs);
        return true;
    }
    const int64_t period = m.periodUs > 0 ? m.periodUs : 1'000'000;
    auto minutesOf = [period](int64_t elapsedUs, int64_t& deviation) {
        const int64_t trueUs = elapsedUs * 1'000'000 / period;
        const int64_t k = (trueUs + kMinuteUs / 2) / kMinuteUs;
        deviation = std::llabs(trueUs - k * kMinuteUs);
        return k;
    };
    if (m.markUs <= refUs_) {
        return false;
    }
    int64_t deviation = 0;
    const int64_t k = minutesOf(m.markUs - refUs_, deviation);
    const int64_t slack =
        running_.set && MonthBegins(running_.utcMinute, k) ? kLeapSlackUs : kOnGridUs;
    if (k >= 1 && deviation <= slack) {
        refUs_ = m.markUs;
        haveOff_ = false;
        offCount_ = 0;
        AdvanceMinutes(k);
        return true;
    }
    // Off the grid: a lost pulse taken for the mark, or edges that slipped. With no time
    // running yet, nothing is lost by starting afresh from this mark.
    if (!running_.set) {
        StartAfresh(m.markUs);
        return true;
    }
    int64_t offDeviation = 0;
    const bool agrees = haveOff_ && m.markUs > offUs_ &&
                        minutesOf(m.markUs - offUs_, offDeviation) >= 1 &&
                        offDeviation <= kOnGridUs;
    offCount_ = agrees ? offCount_ + 1 : 1;
    haveOff_ = true;
    offUs_ = m.markUs;
    if (offCount_ < kOffMarksToMove || k < 1) {
        return false;
    }
    // Slipped edges still read the running time's minute at the new marks; a pulse lost at the
    // same second of every minute, taken for the mark, reads bits from the wrong seconds.
    const Fit fit = FitOf(m, running_.utcMinute + k + running_.zoneMinutes);
    if (fit.agreement <= 0 || (fit.against & kTimeOfDayBits) != 0) {
        return false;
    }
    refUs_ = m.markUs;
    haveOff_ = false;
    offCount_ = 0;
    AdvanceMinutes(k);
    return true;
}

void EvidenceClock::AdvanceMinutes(int64_t k) {
    // The date moves on when the time of day passes midnight.
    const LocalFields now = running_.set ? FieldsOf(running_.utcMinute + running_.zoneMinutes)
                                         : LocalFields{timeOfDay_.Best()};
    Rotate(timeOfDay_.score, k);
    MoveWholeTime(k);
    const int64_t daysPassed = (now.timeOfDay + k) / kMinutesPerDay;
    for (int64_t d = 0; d < std::min<int64_t>(daysPassed, 2); ++d) {
        AdvanceDay();
    }
    if (wholeDate_ >= 0) {
        wholeDate_ += static_cast<int32_t>(daysPassed);
    }

    if (running_.set) {
        const int64_t from = running_.utcMinute;
        const int64_t to = from + k;
        // A zone change is taken only when announced in most minutes of the hour before it.
        const int read = std::popcount(announceRead_ & ((uint64_t{1} << 60) - 1));
        const int ones = std::popcount(announced_ & ((uint64_t{1} << 60) - 1));
        const bool judged = read >= kAnnouncedMinutesRead;
        const bool announced = judged && 2 * ones > read;
        const year y = year_month_day{sys_days{days{(to + running_.zoneMinutes) / 1440}}}.year();
        for (const auto& [when, zone] :
             {std::pair{ZoneChangeAt(y, March), 120}, std::pair{ZoneChangeAt(y, October), 60}}) {
            if (from < when && when <= to && (announced || !judged) &&
                running_.zoneMinutes != zone) {
                Rotate(timeOfDay_.score, zone - running_.zoneMinutes);
                MoveWholeTime(zone - running_.zoneMinutes);
                std::swap(zone_.score[kCet], zone_.score[kCest]);
                running_.zoneMinutes = zone;
                if (!judged) {
                    // Too little of the hour before was read to tell: the change the calendar
                    // names is likely, but no time is given until a telegram read whole names
                    // it. Keeping the old zone instead would show a wrong hour.
                    locked_ = false;
                    wholeTimeOfDay_ = -1;
                }
            }
        }
        running_.utcMinute = to;
        challenger_.utcMinute += k;
    }
    announced_ = k >= 64 ? 0 : announced_ << k;
    announceRead_ = k >= 64 ? 0 : announceRead_ << k;
}

void EvidenceClock::AdvanceDay() {
    const LocalFields now =
        running_.set ? FieldsOf(running_.utcMinute + running_.zoneMinutes)
                     : LocalFields{0,
                                   day_.Best(),
                                   weekday_.Best(),
                                   month_.Best(),
                                   year_.Best(),
                                   static_cast<unsigned>(year_month_day_last{
                                       year{2000 + year_.Best()} /
                                       month{static_cast<unsigned>(month_.Best() + 1)} / last}
                                                             .day())};
    const auto lastIndex = static_cast<size_t>(now.lastDay - 1);
    std::array<int32_t, 31> day{};
    for (size_t v = 0; v < day.size(); ++v) {
        const size_t to = v == lastIndex ? 0 : (v + 1) % day.size();
        day[to] = std::max(day[to], day_.score[v]);
    }
    day_.score = day;
    Rotate(weekday_.score, 1);
    if (static_cast<size_t>(now.day) == lastIndex) {
        Rotate(month_.score, 1);
        if (now.month == 11) {
            Rotate(year_.score, 1);
        }
    }
}

namespace {

// One unread bit in a parity group is what the parity says it is, as doubtful as a bit can be:
// without it the values that differ only there (years 04 and 05) could never be told apart.
EvidenceMinute FilledFromParity(const EvidenceMinute& in) {
    EvidenceMinute m = in;
    for (const auto& [from, to] : {std::pair{21, 28}, std::pair{29, 35}, std::pair{36, 58}}) {
        int ones = 0;
        int unread = -1;
        int unreadCount = 0;
        for (int s = from; s <= to; ++s) {
            const uint8_t b = m.bits[static_cast<size_t>(s)];
            if (b > 1) {
                unread = s;
                ++unreadCount;
            } else {
                ones += b;
            }
        }
        if (unreadCount == 1) {
            m.bits[static_cast<size_t>(unread)] = static_cast<uint8_t>(ones % 2);
            m.margins[static_cast<size_t>(unread)] = 0;
        }
    }
    return m;
}

// The date a minute's bits name when every bit of it was read, its parity is even, and the
// date it decodes to is sent with exactly those bits (decimal digits, its weekday): days since
// 1970; -1 otherwise.
int32_t WholeDate(const EvidenceMinute& m) {
    const Received date = Read(m, 36, 23);
    if ((date.clear | date.doubtful) != (uint32_t{1} << 23) - 1 ||
        std::popcount(date.value) % 2 != 0) {
        return -1;
    }
    auto bits = [&](int first, int count) {
        return (date.value >> (first - 36)) & ((uint32_t{1} << count) - 1);
    };
    const year_month_day ymd{year{static_cast<int>(2000 + 10 * bits(54, 4) + bits(50, 4))},
                             month{10 * bits(49, 1) + bits(45, 4)},
                             day{10 * bits(40, 2) + bits(36, 4)}};
    if (!ymd.ok()) {
        return -1;
    }
    const auto d = static_cast<int32_t>(sys_days{ymd}.time_since_epoch().count());
    const uint64_t sent = TimeBits(int64_t{d} * kMinutesPerDay, 0) >> 36;
    return sent == bits(36, 22) ? d : -1;
}

}  // namespace

void EvidenceClock::Score(const EvidenceMinute& read) {
    if (!read.complete) {
        return;
    }
    // A minute that begins with a 1, or whose bit 20 (the start of the time) is a 0, read
    // clearly, is no telegram: an interferer, or a mark taken at another second. None of its
    // bits is evidence.
    auto clearly = [&read](size_t bit, uint8_t value) {
        return read.bits[bit] == value && read.margins[bit] >= kClearMarginMs;
    };
    if (clearly(0, 1) || clearly(20, 0)) {
        contradicted_ = running_.set;
        return;
    }
    const EvidenceMinute m = FilledFromParity(read);
    Challenge(m);
    const Received time = Read(m, 21, 15);
    // Read whole: every bit of the time and the date, each parity even, digits and a date that
    // exist. A time of day that keeps its own checks in a telegram whose date fails its own
    // is no reading of the time: an interferer that turns bits over in both may leave it so.
    const int32_t date = WholeDate(m);
    const bool timeWhole = (time.clear | time.doubtful) == (uint32_t{1} << 15) - 1;
    int32_t timeOfDay = -1;
    for (size_t i = 0; i < timeOfDay_.score.size(); ++i) {
        timeOfDay_.score[i] += Agreement(time, kTimeCodes.code[i]);
        if (timeWhole && time.value == kTimeCodes.code[i]) {
            timeOfDay = static_cast<int32_t>(i);
        }
    }
    if (timeOfDay >= 0 && date >= 0) {
        wholeTimeOfDay_ = timeOfDay;
        wholeDate_ = date;
    }
    readings_[readingHead_] = Reading{true, read.markUs, timeOfDay, date};
    readingHead_ = (readingHead_ + 1) % readings_.size();
    const Received day = Read(m, 36, 6);
    for (unsigned v = 0; v < 31; ++v) {
        day_.score[v] += Agreement(day, Bcd(v + 1));
    }
    const Received weekday = Read(m, 42, 3);
    for (unsigned v = 0; v < 7; ++v) {
        weekday_.score[v] += Agreement(weekday, v + 1);
    }
    const Received month = Read(m, 45, 5);
    for (unsigned v = 0; v < 12; ++v) {
        month_.score[v] += Agreement(month, Bcd(v + 1));
    }
    const Received year = Read(m, 50, 8);
    for (unsigned v = 0; v < 100; ++v) {
        year_.score[v] += Agreement(year, Bcd(v));
    }
    const Received zone = Read(m, 17, 2);
    if (zone.clear == 0b11) {
        zoneRead_ = zone.value;
    }
    zone_.score[kCet] += Agreement(zone, ZoneBits(60));
    zone_.score[kCest] += Agreement(zone, ZoneBits(120));
    if (m.bits[16] <= 1) {
        announceRead_ |= 1;
        announced_ |= m.bits[16];
    }
}

void EvidenceClock::MoveWholeTime(int64_t minutes) {
    if (wholeTimeOfDay_ >= 0) {
        wholeTimeOfDay_ = static_cast<int32_t>(
            ((wholeTimeOfDay_ + minutes) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay);
    }
}

bool EvidenceClock::Candidate(Running& out) const {
    // The time of day must also have been read whole at least once, as the last minute that
    // was: evidence alone would take the value nearest what a fault makes, even when its
    // parity fails every minute (three hour bits turned over) and no telegram names it.
    if (timeOfDay_.Best() != wholeTimeOfDay_) {
        return false;
    }
    if (timeOfDay_.Lead() < kLockTimeOfDay || day_.Lead() < kLockDate ||
        weekday_.Lead() < kLockDate || month_.Lead() < kLockDate || year_.Lead() < kLockDate ||
        zone_.Lead() < kLockZone) {
        return false;
    }
    const year_month_day ymd{year{2000 + year_.Best()},
                             month{static_cast<unsigned>(month_.Best() + 1)},
                             day{static_cast<unsigned>(day_.Best() + 1)}};
    if (!ymd.ok()) {
        return false;
    }
    const sys_days date{ymd};
    if (static_cast<int>(weekday{date}.iso_encoding()) != weekday_.Best() + 1) {
        return false;  // a weekday that contradicts the date
    }
    // The date too, as the time of day: evidence alone would combine what a fault makes.
    if (date.time_since_epoch().count() != wholeDate_) {
        return false;
    }
    out.set = true;
    out.zoneMinutes = zone_.Best() == kCest ? 120 : 60;
    out.utcMinute = duration_cast<minutes>(date.time_since_epoch()).count() + timeOfDay_.Best() -
                    out.zoneMinutes;
    // Both zone bits turned over read like the other zone: only the calendar tells them apart.
    return FitsCalendar(out.utcMinute, out.zoneMinutes);
}

bool EvidenceClock::Conflicts(const Running& r) const {
    // Before any time runs, a fault that begins soon after the start (or after the count of
    // minutes was lost) can give a wrong time the larger share of the evidence within minutes;
    // the minutes read whole before it still name the truth.
    for (const Reading& x : readings_) {
        if (!x.set || x.markUs > refUs_ || refUs_ - x.markUs > kConflictWindowUs) {
            continue;
        }
        // In the zone the calendar gives then: a change may lie between.
        const int64_t utc = r.utcMinute - (refUs_ - x.markUs + kMinuteUs / 2) / kMinuteUs;
        const int64_t then = utc + (FitsCalendar(utc, 120) ? 120 : 60);
        const int64_t day = then >= 0 ? then / kMinutesPerDay : -1;
        if ((x.timeOfDay >= 0 && x.timeOfDay != then - day * kMinutesPerDay) ||
            (x.date >= 0 && x.date != day)) {
            return true;
        }
    }
    return false;
}

void EvidenceClock::JudgeZone() {
    // In the hour the change to winter time repeats, the calendar fits both zones, and a zone
    // learnt there stands on the zone bits alone, which a steady fault may hide for good after
    // one wrong minute. A running time taken there gives the time only in minutes whose own
    // zone bits name its zone, and once out of that hour it may be an hour off: it is given up
    // there, and the time is learnt afresh from minutes the calendar tells the zone of.
    if (!running_.set) {
        zonePinned_ = false;
        inRepeatedHour_ = false;
        return;
    }
    const int32_t other = running_.zoneMinutes == 120 ? 60 : 120;
    const int64_t local = running_.utcMinute + running_.zoneMinutes;
    const bool repeated = FitsCalendar(local - other, other);
    if (!repeated && inRepeatedHour_ && !zonePinned_) {
        StartAfresh(refUs_);
        return;
    }
    inRepeatedHour_ = repeated;
    zonePinned_ = zonePinned_ || (locked_ && !repeated);
}

bool EvidenceClock::Locked() const {
    return locked_ && onGrid_ && (zonePinned_ || zoneRead_ == ZoneBits(running_.zoneMinutes));
}

void EvidenceClock::Challenge(const EvidenceMinute& m) {
    if (!running_.set) {
        return;
    }
    const Fit running = FitOf(m, running_.utcMinute + running_.zoneMinutes);
    contradicted_ = std::popcount(running.against) >= kContradictingBits;
    if (locked_ && running.clean) {
        confirmed_ = std::min(confirmed_ + 1, kMaxConfirmed);
    }
    const uint64_t doubting = running.against & kDoubtingBits;
    for (size_t i = 0; i < against_.size(); ++i) {
        const bool now = ((doubting >> (21 + i)) & 1) != 0;
        against_[i] = now ? static_cast<uint8_t>(std::min(against_[i] + 1, 255)) : 0;
    }
    if (!challenger_.set) {
        return;
    }
    const Fit other = FitOf(m, challenger_.utcMinute + challenger_.zoneMinutes);
    ++(other.agreement > running.agreement ? better_ : notBetter_);
    // Noise may hide the difference in a few minutes; a quarter of them ends the run.
    if (notBetter_ > 2 + better_ / 4) {
        better_ = 0;
        notBetter_ = 0;
    }
}

bool EvidenceClock::Doubted() const {
    return std::any_of(against_.begin(), against_.end(),
                       [](uint8_t minutes) { return minutes >= kDoubtMinutes; });
}

bool EvidenceClock::Overwhelms(const Running& candidate, int32_t deficit) const {
    return deficit >= kSwitch && challenger_.set && challenger_.utcMinute == candidate.utcMinute &&
           challenger_.zoneMinutes == candidate.zoneMinutes &&
           better_ >= std::max(kSwitchMinutes, confirmed_);
}

int32_t EvidenceClock::Deficit(const Running& r) const {
    const LocalFields f = FieldsOf(r.utcMinute + r.zoneMinutes);
    auto deficit = [](const auto& field, int v) {
        return field.score[static_cast<size_t>(field.Best())] - field.score[static_cast<size_t>(v)];
    };
    return std::max({deficit(timeOfDay_, f.timeOfDay), deficit(day_, f.day),
                     deficit(weekday_, f.weekday), deficit(month_, f.month),
                     deficit(year_, f.year)});
}

void EvidenceClock::Decide() {
    timeOfDay_.Normalise(kCap);
    day_.Normalise(kCap);
    weekday_.Normalise(kCap);
    month_.Normalise(kCap);
    year_.Normalise(kCap);
    zone_.Normalise(kZoneCap);
    quality_ = std::min({timeOfDay_.Lead(), day_.Lead(), weekday_.Lead(), month_.Lead(),
                         year_.Lead(), zone_.Lead()});

    Running candidate;
    const bool have = Candidate(candidate);
    if (!running_.set) {
        if (have && !Conflicts(candidate)) {
            running_ = candidate;
            zonePinned_ = false;
            locked_ = true;
        }
        return;
    }
    // The running time holds while no field contradicts it clearly; the zone is left out, as
    // it changes only when announced.
    const int32_t deficit = Deficit(running_);
    const bool same = have && candidate.utcMinute == running_.utcMinute &&
                      candidate.zoneMinutes == running_.zoneMinutes;
    const bool switched = have && !same && !locked_ && Overwhelms(candidate, deficit);
    const bool sameChallenger = challenger_.set && have &&
                                challenger_.utcMinute == candidate.utcMinute &&
                                challenger_.zoneMinutes == candidate.zoneMinutes;
    if (!have || same || switched || !sameChallenger) {
        challenger_ = have && !same && !switched ? candidate : Running{};
        better_ = 0;
        notBetter_ = 0;
    }
    if (locked_) {
        locked_ = deficit < kUnlock && !Doubted();
        return;
    }
    if (same) {
        locked_ = !Doubted();
    } else if (switched) {
        running_ = candidate;  // the evidence for another time overwhelms the running one
        zonePinned_ = false;
        locked_ = true;
        confirmed_ = 0;
        against_ = {};
    }
}
