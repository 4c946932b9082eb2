/*
 * Sums the 1 bits of a time telegram into date and time fields, checks the result, and builds the
 * bits expected for a given minute. ApplyOneBit only adds, so the caller must reset the
 * accumulator before each minute. It also keeps the raw bits, because the sums alone cannot show
 * an invalid digit.
 */
#include "main/telegram_bits.h"

#include <chrono>

#include "platform/date_time.h"

namespace {

// Weights of the BCD digits as the time code sends them, lowest bit first.
constexpr uint16_t kWeights[] = {1, 2, 4, 8, 10, 20, 40, 80};

void Add(uint16_t& field, int index, int32_t& ones) {
    field = static_cast<uint16_t>(field + kWeights[index]);
    ++ones;
}

}  // namespace

void ApplyOneBit(int s, MinuteAccumulator acc) {
    SYSTEMTIME& t = acc.telegram;
    // Shifting a 64-bit value by a negative count or by 64 and more is undefined.
    if (s >= 0 && s < 64) {
        acc.ones |= uint64_t{1} << s;
    }
    if (s == 17) {
        acc.summerTime = true;
    } else if (s == 18) {
        acc.summerTime = false;
    } else if (s >= 21 && s <= 27) {
        // Second 25 gives index 4 and adds 10 minutes.
        Add(t.wMinute, s - 21, acc.minuteOnes);
    } else if (s == 28) {
        // A parity bit joins the count but no field; with it, an intact group has an even count.
        ++acc.minuteOnes;
    } else if (s >= 29 && s <= 34) {
        Add(t.wHour, s - 29, acc.hourOnes);
    } else if (s == 35) {
        ++acc.hourOnes;
    } else if (s >= 36 && s <= 41) {
        Add(t.wDay, s - 36, acc.dateOnes);
    } else if (s >= 42 && s <= 44) {
        Add(t.wDayOfWeek, s - 42, acc.dateOnes);
    } else if (s >= 45 && s <= 49) {
        Add(t.wMonth, s - 45, acc.dateOnes);
    } else if (s >= 50 && s <= 57) {
        Add(t.wYear, s - 50, acc.dateOnes);
    } else if (s == 58) {
        ++acc.dateOnes;
    }
}

bool TelegramInRange(const SYSTEMTIME& t) {
    return t.wYear >= 2000 && t.wYear <= 2099 && t.wDay >= 1 && t.wDay <= 31 && t.wMonth >= 1 &&
           t.wMonth <= 12 && t.wHour <= 23 && t.wMinute <= 59;
}

bool WeekdayFitsDate(const SYSTEMTIME& t, DateTime date) {
    return t.wDayOfWeek == DecodeDateTime(date).wDayOfWeek;
}

bool DigitsDecimal(uint64_t ones) {
    for (const int first : {21, 29, 36, 45, 50, 54}) {
        // Ones in seconds 22 and 24 add 2 + 8 to the minute: 10 passes TelegramInRange, but the
        // units digit is 10 and fails here.
        if (((ones >> first) & 0xF) > 9) {
            return false;
        }
    }
    return true;
}

namespace {

uint64_t Bcd(unsigned value, int first) {
    // 47 becomes 0x47, tens in the upper four bits, then moves up to second `first`.
    return uint64_t{(value / 10) << 4 | value % 10} << first;
}

}  // namespace

uint64_t TimeBits(int64_t utcMinute, int32_t zoneMinutes) {
    using namespace std::chrono;
    const int64_t local = utcMinute + zoneMinutes;
    // Rounds down before 1970 too: local minute -1 gives day -1 and minute 1439, where plain
    // division would give day 0 and minute -1.
    const int64_t day = local >= 0 ? local / 1440 : -((-local + 1439) / 1440);
    const int64_t minuteOfDay = local - day * 1440;
    const sys_days date{days{day}};
    const year_month_day ymd{date};
    const unsigned dayOfWeek = weekday{date}.iso_encoding();  // 1 = Monday ... 7 = Sunday
    return Bcd(static_cast<unsigned>(minuteOfDay % 60), 21) |
           Bcd(static_cast<unsigned>(minuteOfDay / 60), 29) |
           Bcd(static_cast<unsigned>(ymd.day()), 36) | uint64_t{dayOfWeek} << 42 |
           Bcd(static_cast<unsigned>(ymd.month()), 45) |
           Bcd(static_cast<unsigned>(static_cast<int>(ymd.year()) % 100), 50);
}
