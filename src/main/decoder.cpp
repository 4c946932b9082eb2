#include <algorithm>
#include <limits>

#include "main/edge_timing.h"
#include "main/main_form.h"
#include "main/telegram_bits.h"
#include "platform/date_time.h"
#include "platform/performance_counter.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace {

constexpr int32_t kMsPerDay = 86'400'000;
constexpr int32_t kShortPulseMax = 149;
constexpr int32_t kLongPulseMax = 349;
constexpr int32_t kPauseMax = 1350;
// A minute mark lasts two seconds less the pulse of second 58. A longer one means the pulse
// of second 0 was lost and this edge is a later second's: its moment is not the full minute.
constexpr int32_t kLateMinuteMark = 2000;

}  // namespace

void TMainForm::RestartWatchdog() {
    svc_.timer1.SetEnabled(false);
    FWatchdogTicks = 0;
    svc_.timer1.SetEnabled(true);
}

void TMainForm::ClearMinute() {
    FTelegram = SYSTEMTIME{};
    FMinuteOnes = 0;
    FHourOnes = 0;
    FDateOnes = 0;
    FSummerTime = false;
    FOnes = 0;
    FSecondOverrun = false;
}

void TMainForm::Flanke() {
    Flanke(EdgeStamp{});
}

void TMainForm::Flanke(const EdgeStamp& seen) {
    FSeen = seen;
    struct Unseen {
        EdgeStamp& seen;
        ~Unseen() { seen = EdgeStamp{}; }
    } unseen{FSeen};
    if (FReception == 1) {
        FGridReception.Flanke(seen);
        return;
    }
    // Beside first, so that what it passes on at this edge is stamped and written before the
    // specified decoder may set the clock.
    EvidenceBeside(seen);
    Decode(seen);
}

void TMainForm::EvidenceBeside(const EdgeStamp& seen) {
    int64_t ticks = seen.counter;
    int64_t freq = 0;
    if ((seen.valid || svc_.counter.Query(ticks)) && svc_.counter.Frequency(freq) && freq > 0) {
        FEvidence.Edge(TicksToUs(ticks, freq), seen, svc_.timeSignal);
    }
}

void TMainForm::Decode(const EdgeStamp& seen) {
    int32_t d = ToInterval(MilliSec_since_last_call(seen));
    if (d < 0 && d > std::numeric_limits<int32_t>::min() + kMsPerDay) {
        d += kMsPerDay;  // the time-of-day fallback wrapped at midnight
    }

    if (d <= kSpikeMax) {
        if (FStatus != rsNoSignal) {
            FStatus = rsDisturbed;
        }
        FRedraw = true;
        svc_.window.Invalidate();
        Report(d, FTelegram.wSecond);
        return;
    }

    RestartWatchdog();

    if (d > kLongPulseMax && d <= kPauseMax) {
        return;
    }
    if (d > kPauseMax) {
        MinuteMark(d);
        return;
    }

    const int s = FTelegram.wSecond;
    if (FStatus == rsNoSignal) {
        FStatus = rsWait;
    }
    if (d > kShortPulseMax) {
        ApplyOneBit(s, {FTelegram, FMinuteOnes, FHourOnes, FDateOnes, FSummerTime, FOnes});
    }
    if (!FRedraw) {
        FDisplayTime.wSecond = static_cast<uint16_t>(s);
        FRedraw = true;
        svc_.window.Invalidate();
    }
    ++FTelegram.wSecond;
    if (FTelegram.wSecond > 59) {
        FStatus = rsDisturbed;
        FTelegram.wSecond = 0;
        FSecondOverrun = true;
    }
    Report(d, FTelegram.wSecond);
}

void TMainForm::MinuteMark(int32_t d) {
    Report(static_cast<int32_t>(int64_t{2000} - d), 0);
    MinuteMarkReport report;
    report.interval = d;
    report.summer = FSummerTime;
    EvaluateMinute(report);
    if (svc_.minuteObserver != nullptr) {
        svc_.minuteObserver->OnMinuteMark(report);
    }
    ClearMinute();
}

void TMainForm::EvaluateMinute(MinuteMarkReport& report) {
    report.complete = FTelegram.wSecond == 59 && !FSecondOverrun && FMinuteOnes % 2 == 0 &&
                      FHourOnes % 2 == 0 && FDateOnes % 2 == 0 && DigitsDecimal(FOnes);
    const auto incomplete = [this, &report] {
        report.complete = false;
        FLastGood = SYSTEMTIME{};
        FStatus = FStatus == rsOk ? rsDataError : rsWait;
    };
    if (!report.complete) {
        incomplete();
        return;
    }

    FTelegram.wSecond = 0;
    if (FTelegram.wYear < 100) {
        FTelegram.wYear = static_cast<uint16_t>(FTelegram.wYear + 2000);
    }
    // A day the month does not have (31 February) fails like any other range error.
    DateTime value;
    if (!TelegramInRange(FTelegram) || !TryEncodeDateTime(FTelegram, value)) {
        return;
    }
    // A weekday that contradicts the date: the telegram is corrupt, not merely out of range.
    if (!WeekdayFitsDate(FTelegram, value)) {
        incomplete();
        return;
    }
    report.valid = true;
    report.sent = FTelegram;

    const int32_t h = FSummerTime ? FSummerOffset : FWinterOffset;
    if (h != 0) {
        FTelegram = DecodeDateTime(value + h / 24.0);
    }
    report.telegram = FTelegram;

    // A late mark keeps its telegram but must not measure or set the clock: the edge that
    // ended it came a second or more after the full minute.
    if (report.interval <= kLateMinuteMark && ChangeSystemDateTimeIfNeeded(FTelegram)) {
        report.clockSet = true;
        MilliSec_reset();
        FEvidence.ClockSet(svc_.timeSignal);
    }
    FLastGood = FTelegram;

    if (!FRedraw) {
        FStatus = rsOk;
        FDisplayTime = FTelegram;
        FRedraw = true;
        svc_.window.Invalidate();
    }
}

void TMainForm::Timer1Timer() {
    ++FWatchdogTicks;
    if (FWatchdogTicks > 2) {
        FStatus = rsNoSignal;
        FTelegram.wSecond = 0;
        if (svc_.timeSignal != nullptr) {
            svc_.timeSignal->OnSignalFault();
        }
    }
    FRedraw = true;
    svc_.window.Invalidate();
}

void TMainForm::Report(int32_t milliseconds, int32_t second) {
    if (svc_.quality != nullptr) {
        svc_.quality->PlotInterval(milliseconds, second);
    }
}
