#include "platform/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};
constexpr int64_t kMsPerDay = 86'400'000;

// Days since `epoch` and milliseconds into that day, or nothing for an impossible date.
std::optional<std::pair<int64_t, int64_t>> Split(const SYSTEMTIME& t, sys_days epoch) {
    const year_month_day ymd{year{t.wYear}, month{t.wMonth}, day{t.wDay}};
    if (!ymd.ok() || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999) {
        return std::nullopt;
    }
    const int64_t ms =
        ((int64_t{t.wHour} * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
    return std::pair<int64_t, int64_t>{(sys_days{ymd} - epoch).count(), ms};
}

SYSTEMTIME Join(int64_t totalMs, sys_days epoch) {
    int64_t days = totalMs / kMsPerDay;
    int64_t ms = totalMs % kMsPerDay;
    if (ms < 0) {
        ms += kMsPerDay;
        --days;
    }
    const sys_days date = epoch + std::chrono::days{days};
    const year_month_day ymd{date};
    const weekday wd{date};

    SYSTEMTIME t;
    t.wYear = static_cast<uint16_t>(static_cast<int>(ymd.year()));
    t.wMonth = static_cast<uint16_t>(static_cast<unsigned>(ymd.month()));
    t.wDay = static_cast<uint16_t>(static_cast<unsigned>(ymd.day()));
    t.wDayOfWeek = static_cast<uint16_t>(wd.iso_encoding());
    t.wHour = static_cast<uint16_t>(ms / 3'600'000);
    t.wMinute = static_cast<uint16_t>(ms / 60'000 % 60);
    t.wSecond = static_cast<uint16_t>(ms / 1000 % 60);
    t.wMilliseconds = static_cast<uint16_t>(ms % 1000);
    return t;
}

}  // namespace

bool TryEncodeDateTime(const SYSTEMTIME& t, DateTime& out) {
    const auto parts = Split(t, kEpoch);
    if (!parts) {
        return false;
    }
    out = static_cast<double>(parts->first) + static_cast<double>(parts->second) / kMsPerDay;
    return true;
}

SYSTEMTIME DecodeDateTime(DateTime value) {
    return Join(static_cast<int64_t>(std::llround(value * kMsPerDay)), kEpoch);
}

std::optional<int64_t> EpochMsFromSystemTime(const SYSTEMTIME& t) {
    const auto parts = Split(t, sys_days{});
    if (!parts) {
        return std::nullopt;
    }
    return parts->first * kMsPerDay + parts->second;
}

SYSTEMTIME SystemTimeFromEpochMs(int64_t ms) {
    return Join(ms, sys_days{});
}

int DayOfWeek(DateTime value) {
    // From the rounded fields, so that a moment just before midnight that rounds up to the
    // next day also takes that day's name.
    return DecodeDateTime(value).wDayOfWeek % 7 + 1;
}
