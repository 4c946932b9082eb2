#include <algorithm>
#include <limits>

#include "main/grid_telegram.h"
#include "main/main_form.h"
#include "main/telegram_bits.h"
#include "platform/date_time.h"
#include "platform/performance_counter.h"
#include "platform/window.h"

namespace {

// Edges closer than this to the one before are noise: they do not prove a signal.
constexpr int32_t kNoiseMax = 44;
constexpr int64_t kMinutesOfWinterTime = 60;
constexpr int64_t kMinutesOfSummerTime = 120;

}  // namespace

int64_t TMainForm::GridEdgeMicroseconds(const EdgeStamp& seen, int32_t interval) {
    int64_t ticks = seen.counter;
    bool ok = seen.valid || svc_.counter.Query(ticks);
    int64_t freq = 0;
    ok = ok && svc_.counter.Frequency(freq) && freq > 0;
    if (ok) {
        // In two parts, so that a nanosecond counter of a long uptime does not overflow.
        FGridUs = ticks / freq * 1'000'000 + ticks % freq * 1'000'000 / freq;
    } else {
        FGridUs += int64_t{interval} * 1000;  // only the time of day is there to measure with
    }
    return FGridUs;
}

void TMainForm::GridFlanke(const EdgeStamp& seen) {
    const auto d = static_cast<int32_t>(std::clamp<int64_t>(MilliSec_since_last_call(),
                                                            std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max()));
    const int64_t us = GridEdgeMicroseconds(seen, d);
    if (d > kNoiseMax) {
        RestartWatchdog();
        if (FStatus == rsNoSignal) {
            FStatus = rsWait;
        }
    }

    FGrid.Edge(us, seen.valid ? seen.realtimeNs : 0);
    for (int i = 0; i < FGrid.EventCount(); ++i) {
        const GridDecoder::Event& e = FGrid.EventAt(i);
        switch (e.kind) {
            case GridDecoder::EventKind::kSecondStart:
                GridSecondStart(e.second);
                break;
            case GridDecoder::EventKind::kLeadingEdge:
                GridSecondEdge(e.second, e.edgeUs, e.edgeTag);
                break;
            case GridDecoder::EventKind::kFault:
                GridFault();
                break;
            case GridDecoder::EventKind::kMinute:
                GridMinute(FGrid.LastMinute(), d);
                break;
        }
    }
    // The quality plot keeps showing the raw intervals.
    Report(d, std::max(FGrid.SecondOfMinute(), 0));
}

void TMainForm::GridSecondStart(int second) {
    if (second >= 0 && !FRedraw) {
        FDisplayTime.wSecond = static_cast<uint16_t>(second);
        FRedraw = true;
        svc_.window.Invalidate();
    }
}

void TMainForm::GridSecondEdge(int /*second*/, int64_t /*edgeUs*/, int64_t /*realtimeNs*/) {
    // Nothing listens yet; the time service takes its per-second samples from here.
}

void TMainForm::GridFault() {
    if (FStatus != rsNoSignal) {
        FStatus = rsDisturbed;
    }
    FRedraw = true;
    svc_.window.Invalidate();
}

void TMainForm::GridGoodMinute(const MinuteMarkReport& /*report*/) {
    // Nothing listens yet; the time service learns of every good minute mark here.
}

void TMainForm::GridMinute(const GridDecoder::Minute& minute, int32_t interval) {
    MinuteMarkReport report;
    report.interval = interval;

    std::array<uint8_t, 59> bits = minute.bits;
    const bool mended = minute.complete && MendTelegram(bits, minute.margins);

    SYSTEMTIME t{};
    int32_t minuteOnes = 0;
    int32_t hourOnes = 0;
    int32_t dateOnes = 0;
    bool summer = false;
    for (int bit = 0; bit < 59; ++bit) {
        if (bits[static_cast<size_t>(bit)] == GridDecoder::kOne) {
            ApplyOneBit(bit, {t, minuteOnes, hourOnes, dateOnes, summer});
        }
    }
    report.summer = summer;
    report.complete = mended && minuteOnes % 2 == 0 && hourOnes % 2 == 0 && dateOnes % 2 == 0;

    t.wYear = static_cast<uint16_t>(t.wYear + 2000);
    DateTime value = 0;
    const bool checked = report.complete && TelegramInRange(t) && TryEncodeDateTime(t, value);
    MinuteContinuity::Verdict verdict = MinuteContinuity::Verdict::kHeld;
    if (checked) {
        const int64_t utcMinute = *EpochMsFromSystemTime(t) / 60'000 -
                                  (summer ? kMinutesOfSummerTime : kMinutesOfWinterTime);
        verdict = FContinuity.Offer(utcMinute, minute.startUs);
    }

    const int32_t h = summer ? FSummerOffset : FWinterOffset;
    const SYSTEMTIME shown = h != 0 ? DecodeDateTime(value + h / 24.0) : t;
    if (!checked || verdict == MinuteContinuity::Verdict::kHeld) {
        // Not shown and never offered to the clock setter; a held one may be confirmed later.
        FGridHeld = checked ? shown : SYSTEMTIME{};
        FLastGood = SYSTEMTIME{};
        FStatus = FStatus == rsOk ? rsDataError : rsWait;
    } else {
        if (verdict == MinuteContinuity::Verdict::kConfirms) {
            // The held telegram was good: it is the previous one of a pair when one minute ago.
            FLastGood = FContinuity.ConfirmedGap() == 1 ? FGridHeld : SYSTEMTIME{};
        }
        FGridHeld = SYSTEMTIME{};
        report.valid = true;
        report.telegram = shown;
        // Only the edge that began second 0 on the grid is the moment of the full minute.
        if (minute.onTime && ChangeSystemDateTimeIfNeeded(shown)) {
            report.clockSet = true;
            MilliSec_reset();
        }
        FLastGood = shown;
        FStatus = rsOk;
        FDisplayTime = shown;
        GridGoodMinute(report);
    }
    FRedraw = true;
    svc_.window.Invalidate();
    if (FMinuteObserver != nullptr) {
        FMinuteObserver->OnMinuteMark(report);
    }
}
