#include "main/grid_reception.h"

#include <algorithm>

#include "main/edge_timing.h"
#include "main/main_form.h"
#include "platform/date_time.h"
#include "platform/performance_counter.h"
#include "platform/window.h"

namespace {

constexpr int32_t kMinutesOfSummerTime = 120;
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

    evidence_.Edge(us, seen, form_.svc_.timeSignal);
    if (evidence_.Resumed()) {
        // The time shown ran on the steady counter, which stood still: it is no time any more.
        form_.FLastGood = SYSTEMTIME{};
        form_.FStatus = rsWait;
        form_.FRedraw = true;
        form_.svc_.window.Invalidate();
    }
    const GridDecoder& grid = evidence_.Grid();
    for (int i = 0; i < grid.EventCount(); ++i) {
        const GridDecoder::Event& e = grid.EventAt(i);
        switch (e.kind) {
            case GridDecoder::EventKind::kSecondStart:
                SecondStart(e.second);
                break;
            case GridDecoder::EventKind::kLeadingEdge:
                break;
            case GridDecoder::EventKind::kFault:
                Fault();
                break;
            case GridDecoder::EventKind::kMinute:
                Minute(evidence_.LastVerdict(), d);
                break;
        }
    }
    // The quality plot keeps showing the raw intervals.
    form_.Report(d, std::max(grid.SecondOfMinute(), 0));
}

void GridReception::SecondStart(int second) {
    if (second >= 0 && !form_.FRedraw) {
        form_.FDisplayTime.wSecond = static_cast<uint16_t>(second);
        form_.FRedraw = true;
        form_.svc_.window.Invalidate();
    }
}

void GridReception::Fault() {
    if (form_.FStatus != rsNoSignal) {
        form_.FStatus = rsDisturbed;
    }
    form_.FRedraw = true;
    form_.svc_.window.Invalidate();
}

void GridReception::Minute(const EvidenceReception::Verdict& verdict, int32_t interval) {
    MinuteMarkReport report;
    report.interval = interval;
    report.complete = verdict.complete;
    report.summer = verdict.zoneMinutes == kMinutesOfSummerTime;

    // A minute whose mark is told only by an edge long after it (the signal came back after a
    // dropout) is no time to show any more; nor is one whose count of seconds a long pause
    // before the mark leaves unproven.
    const bool stale = us_ - verdict.startUs > kStaleMinuteUs || !verdict.proven;
    DateTime value = 0;
    if (!verdict.locked || !TryEncodeDateTime(verdict.german, value)) {
        form_.FLastGood = SYSTEMTIME{};
        form_.FStatus = form_.FStatus == rsOk ? rsDataError : rsWait;
    } else if (stale) {
        form_.FLastGood = SYSTEMTIME{};
    } else {
        const int32_t h = report.summer ? form_.FSummerOffset : form_.FWinterOffset;
        const SYSTEMTIME shown = h != 0 ? DecodeDateTime(value + h / 24.0) : verdict.german;
        report.valid = true;
        report.sent = verdict.german;
        report.telegram = shown;
        // Only the edge that began second 0 on the grid is the moment of the full minute.
        if (verdict.onTime && form_.ChangeSystemDateTimeIfNeeded(shown)) {
            report.clockSet = true;
            form_.MilliSec_reset();
            evidence_.ClockSet(form_.svc_.timeSignal);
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
}

void GridReception::Reset() {
    evidence_.Reset();
}
