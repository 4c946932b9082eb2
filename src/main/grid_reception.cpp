#include "main/grid_reception.h"

#include <algorithm>

#include "main/edge_timing.h"
#include "main/grid_telegram.h"
#include "main/main_form.h"
#include "main/telegram_bits.h"
#include "platform/date_time.h"
#include "platform/performance_counter.h"
#include "platform/window.h"

namespace {

constexpr int64_t kMinutesOfWinterTime = 60;
constexpr int64_t kMinutesOfSummerTime = 120;
// What the time signal's observer is told of a minute mark whose edge did not begin second 0
// on the grid: longer than any mark that ends on time, so it is never taken as the full minute.
constexpr int32_t kLateMarkMs = 2001;
// A minute evaluated this long after the start of the next one is not shown.
constexpr int64_t kStaleMinuteUs = 1'500'000;

}  // namespace

int64_t GridReception::EdgeMicroseconds(const EdgeStamp& seen, int32_t interval) {
    int64_t ticks = seen.counter;
    bool ok = seen.valid || form_.svc_.counter.Query(ticks);
    int64_t freq = 0;
    ok = ok && form_.svc_.counter.Frequency(freq) && freq > 0;
    if (ok) {
        us_ = TicksToUs(ticks, freq);
    } else {
        us_ += int64_t{interval} * 1000;  // only the time of day is there to measure with
    }
    return us_;
}

void GridReception::Flanke(const EdgeStamp& seen) {
    const int32_t d = ToInterval(form_.MilliSec_since_last_call(seen));
    const int64_t us = EdgeMicroseconds(seen, d);
    if (d > kSpikeMax) {
        form_.RestartWatchdog();
        if (form_.FStatus == rsNoSignal) {
            form_.FStatus = rsWait;
        }
    }

    grid_.Edge(us, seen.valid ? seen.realtimeNs : 0);
    for (int i = 0; i < grid_.EventCount(); ++i) {
        const GridDecoder::Event& e = grid_.EventAt(i);
        switch (e.kind) {
            case GridDecoder::EventKind::kSecondStart:
                SecondStart(e.second);
                break;
            case GridDecoder::EventKind::kLeadingEdge:
                SecondEdge(e);
                break;
            case GridDecoder::EventKind::kFault:
                Fault();
                break;
            case GridDecoder::EventKind::kMinute:
                Minute(grid_.LastMinute(), d, seen);
                break;
        }
    }
    // The quality plot keeps showing the raw intervals.
    form_.Report(d, std::max(grid_.SecondOfMinute(), 0));
}

void GridReception::SecondStart(int second) {
    if (second >= 0 && !form_.FRedraw) {
        form_.FDisplayTime.wSecond = static_cast<uint16_t>(second);
        form_.FRedraw = true;
        form_.svc_.window.Invalidate();
    }
}

void GridReception::SecondEdge(const GridDecoder::Event& edge) {
    if (form_.svc_.timeSignal == nullptr || edge.second < 0) {
        return;
    }
    // A second is known only when it ends, a second after its edge: without the edge's own
    // realtime stamp there is no moment to tell.
    if (edge.edgeTag == 0) {
        form_.svc_.timeSignal->OnSignalFault();
        return;
    }
    // Second 0 began with the minute mark, which was told with its edge.
    if (edge.second > 0) {
        form_.svc_.timeSignal->OnSecondStart(edge.second, EdgeStamp{true, 0, edge.edgeTag});
    }
    if (edge.held == GridDecoder::kZero || edge.held == GridDecoder::kOne) {
        // The announcements (19: a leap second) have no parity: only a sure 1 announces.
        const bool one = edge.held == GridDecoder::kOne &&
                         (edge.second != 19 || edge.marginMs >= GridDecoder::kDoubtfulMs);
        form_.svc_.timeSignal->OnBit(edge.second, one);
    }
}

void GridReception::Fault() {
    if (form_.FStatus != rsNoSignal) {
        form_.FStatus = rsDisturbed;
    }
    form_.FRedraw = true;
    form_.svc_.window.Invalidate();
    if (form_.svc_.timeSignal != nullptr) {
        form_.svc_.timeSignal->OnSignalFault();
    }
}

namespace {

// A mended telegram read into its fields; `checked` when it passes the parities, the ranges
// and names a day that exists.
struct ReadTelegram {
    SYSTEMTIME t{};
    bool summer = false;
    bool parity = false;
    bool checked = false;
    DateTime value = 0;
    int64_t utcMinute = 0;
    uint64_t ones = 0;  // bit s: second s carried a 1
};

ReadTelegram Read(const std::array<uint8_t, 59>& bits) {
    ReadTelegram r;
    int32_t minuteOnes = 0;
    int32_t hourOnes = 0;
    int32_t dateOnes = 0;
    uint64_t& ones = r.ones;
    for (int bit = 0; bit < 59; ++bit) {
        if (bits[static_cast<size_t>(bit)] == GridDecoder::kOne) {
            ApplyOneBit(bit, {r.t, minuteOnes, hourOnes, dateOnes, r.summer, ones});
        }
    }
    // A digit above 9 is as corrupt as a failed parity.
    r.parity = minuteOnes % 2 == 0 && hourOnes % 2 == 0 && dateOnes % 2 == 0 && DigitsDecimal(ones);
    r.t.wYear = static_cast<uint16_t>(r.t.wYear + 2000);
    r.checked = r.parity && TelegramInRange(r.t) && TryEncodeDateTime(r.t, r.value) &&
                WeekdayFitsDate(r.t, r.value);
    if (r.checked) {
        r.utcMinute = *EpochMsFromSystemTime(r.t) / 60'000 -
                      (r.summer ? kMinutesOfSummerTime : kMinutesOfWinterTime);
    }
    return r;
}

// A bit that tells the time was filled in or turned over to mend the telegram.
bool Mended(const std::array<uint8_t, 59>& way, const std::array<uint8_t, 59>& read) {
    for (size_t bit = 17; bit < 59; ++bit) {
        if (bit != 19 && bit != 20 && way[bit] != read[bit]) {
            return true;
        }
    }
    return false;
}

}  // namespace

void GridReception::Minute(const GridDecoder::Minute& minute, int32_t interval,
                           const EdgeStamp& seen) {
    MinuteMarkReport report;
    report.interval = interval;

    // Of the ways to mend it, the one that fits the running time, else the most likely one.
    TelegramWays ways;
    if (minute.complete) {
        MendTelegramWays(minute.bits, minute.margins, ways);
    }
    ReadTelegram read;
    MinuteContinuity::Reading reading;
    auto readingOf = [&minute](const ReadTelegram& t, bool mended) {
        return MinuteContinuity::Reading{
            t.utcMinute,
            minute.startUs,
            minute.run,
            minute.runSecond,
            mended,
            t.ones & kTimeBitsMask,
            static_cast<int32_t>(t.summer ? kMinutesOfSummerTime : kMinutesOfWinterTime)};
    };
    for (int i = 0; i < ways.count; ++i) {
        const auto& way = ways.ways[static_cast<size_t>(i)];
        const ReadTelegram candidate = Read(way);
        const MinuteContinuity::Reading r = readingOf(candidate, Mended(way, minute.bits));
        if (i == 0 || (!read.checked && candidate.checked)) {
            read = candidate;
            reading = r;
        }
        if (candidate.checked && continuity_.FitsRunningTime(r)) {
            read = candidate;
            reading = r;
            break;
        }
    }
    const bool checked = read.checked;
    report.summer = read.summer;
    report.complete = ways.count > 0 && read.parity;
    MinuteContinuity::Verdict verdict = MinuteContinuity::Verdict::kHeld;
    if (checked) {
        verdict = continuity_.Offer(reading);
    }

    const int32_t h = read.summer ? form_.FSummerOffset : form_.FWinterOffset;
    const SYSTEMTIME shown = h != 0 ? DecodeDateTime(read.value + h / 24.0) : read.t;
    // A minute whose mark is told only by an edge long after it (the signal came back after a
    // dropout) still moves the running time on, but is no time to show any more.
    const bool stale = us_ - minute.startUs > kStaleMinuteUs;
    if (stale && checked && verdict != MinuteContinuity::Verdict::kHeld) {
        held_ = SYSTEMTIME{};
        form_.FLastGood = SYSTEMTIME{};
    } else if (!checked || verdict == MinuteContinuity::Verdict::kHeld) {
        // Not shown and never offered to the clock setter; a held one may be confirmed later.
        held_ = checked ? shown : SYSTEMTIME{};
        form_.FLastGood = SYSTEMTIME{};
        form_.FStatus = form_.FStatus == rsOk ? rsDataError : rsWait;
    } else {
        if (verdict == MinuteContinuity::Verdict::kConfirms) {
            // The held telegram was good: it is the previous one of a pair when one minute ago.
            form_.FLastGood = continuity_.ConfirmedGap() == 1 ? held_ : SYSTEMTIME{};
        }
        held_ = SYSTEMTIME{};
        report.valid = true;
        report.sent = read.t;
        report.telegram = shown;
        // Only the edge that began second 0 on the grid is the moment of the full minute.
        if (minute.onTime && form_.ChangeSystemDateTimeIfNeeded(shown)) {
            report.clockSet = true;
            form_.MilliSec_reset();
        }
        form_.FLastGood = shown;
        form_.FStatus = rsOk;
        form_.FDisplayTime = shown;
    }
    form_.FRedraw = true;
    form_.svc_.window.Invalidate();
    if (form_.svc_.minuteObserver != nullptr) {
        form_.svc_.minuteObserver->OnMinuteMark(report);
    }
    if (form_.svc_.timeSignal != nullptr) {
        // A held telegram is not yet good: it counts for nothing until confirmed.
        form_.svc_.timeSignal->OnMinuteMark(
            {seen, minute.onTime ? interval : std::max(interval, kLateMarkMs), report.valid,
             report.clockSet, report.sent});
    }
}

void GridReception::Reset() {
    grid_ = GridDecoder{};
    continuity_.Reset();
    held_ = SYSTEMTIME{};
}
