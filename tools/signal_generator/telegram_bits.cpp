/*
 * Turns a UTC minute into the 59 bits sent during it. DescribeMinute works out the German local
 * time one minute ahead and the two announcement flags; EncodeMinute then checks such a
 * description and writes it field by field. Each parity must come after its data bits, because
 * PutParity reads them back from the array. Nothing is kept between calls.
 */
#include "signal_generator/telegram_bits.h"

#include <stdexcept>

namespace signal_generator {

using namespace std::chrono;

namespace {

constexpr int kChangeAnnounceBit = 16;
constexpr int kSummerBit = 17;
constexpr int kWinterBit = 18;
constexpr int kLeapAnnounceBit = 19;
constexpr int kStartOfTimeBit = 20;
constexpr int kMinuteBits = 21;     // 7 bits, parity at 28
constexpr int kHourBits = 29;       // 6 bits, parity at 35
constexpr int kDayBits = 36;        // 6 bits
constexpr int kDayOfWeekBits = 42;  // 3 bits
constexpr int kMonthBits = 45;      // 5 bits
constexpr int kYearBits = 50;       // 8 bits, date parity at 58

// Writes `value` (0..99) as two BCD digits, weights 1,2,4,8,10,20,40,80, cut to `count` bits.
void PutBcd(TelegramBits& bits, int first, int count, int value) {
    // Minute 37 gives 3 << 4 | 7 = 55, so from bit 21 the ones land on 21, 22, 23, 25 and 26; that
    // is five, and PutParity then sets bit 28.
    const int bcd = (value / 10) << 4 | (value % 10);
    for (int i = 0; i < count; ++i) {
        bits[first + i] = ((bcd >> i) & 1) != 0;
    }
}

void PutBinary(TelegramBits& bits, int first, int count, unsigned value) {
    for (int i = 0; i < count; ++i) {
        bits[first + i] = ((value >> i) & 1) != 0;
    }
}

// Even parity: the bit at `parity` makes the number of ones in first..parity even.
void PutParity(TelegramBits& bits, int first, int parity) {
    bool odd = false;
    for (int i = first; i < parity; ++i) {
        odd ^= bits[i];
    }
    bits[parity] = odd;
}

// The window is half open: for an event at 01:00, the minutes starting 00:00 to 00:59 announce it
// and the one starting 01:00 does not.
bool AnnouncedWithinHour(UtcMinute minute_start, sys_seconds event) {
    return event - hours{1} <= minute_start && minute_start < event;
}

}  // namespace

unsigned MinuteInfo::DayOfWeek() const {
    return weekday{sys_days{date}}.iso_encoding();
}

TelegramBits EncodeMinute(const MinuteInfo& info) {
    // PutBcd drops high bits silently, so an out-of-range value would otherwise be sent as some
    // other time.
    if (!info.date.ok() || info.hour < 0 || info.hour > 23 || info.minute < 0 || info.minute > 59) {
        throw std::invalid_argument("EncodeMinute: no such date or time of day");
    }
    TelegramBits bits{};
    bits[kChangeAnnounceBit] = info.change_announced;
    bits[kSummerBit] = info.summer;
    bits[kWinterBit] = !info.summer;
    bits[kLeapAnnounceBit] = info.leap_announced;
    bits[kStartOfTimeBit] = true;

    PutBcd(bits, kMinuteBits, 7, info.minute);
    PutParity(bits, kMinuteBits, 28);
    PutBcd(bits, kHourBits, 6, info.hour);
    PutParity(bits, kHourBits, 35);
    PutBcd(bits, kDayBits, 6, static_cast<int>(static_cast<unsigned>(info.date.day())));
    PutBinary(bits, kDayOfWeekBits, 3, info.DayOfWeek());
    PutBcd(bits, kMonthBits, 5, static_cast<int>(static_cast<unsigned>(info.date.month())));
    // In C++ % keeps the sign, so year -1 gives -1; adding 100 and reducing again makes it 99.
    const int century_year = ((static_cast<int>(info.date.year()) % 100) + 100) % 100;
    PutBcd(bits, kYearBits, 8, century_year);
    // One parity covers bits 36 to 57, so day, weekday, month and year must all be written by now.
    PutParity(bits, kDayBits, 58);
    return bits;
}

MinuteInfo DescribeMinute(UtcMinute minute_start, std::optional<UtcMinute> leap_second_after) {
    const GermanTime at_mark = ToGermanTime(minute_start + minutes{1});
    const local_days day = floor<days>(at_mark.local);
    const hh_mm_ss time_of_day{at_mark.local - day};

    MinuteInfo info;
    info.date = year_month_day{day};
    info.hour = static_cast<int>(time_of_day.hours().count());
    info.minute = static_cast<int>(time_of_day.minutes().count());
    info.summer = at_mark.summer;

    // Both changes lie in March and October, so the minute's own UTC year holds them.
    const year y = year_month_day{floor<days>(minute_start)}.year();
    info.change_announced = AnnouncedWithinHour(minute_start, SummerTimeBegins(y)) ||
                            AnnouncedWithinHour(minute_start, SummerTimeEnds(y));
    info.leap_announced =
        leap_second_after.has_value() &&
        AnnouncedWithinHour(minute_start, sys_seconds{*leap_second_after + minutes{1}});
    return info;
}

}  // namespace signal_generator
