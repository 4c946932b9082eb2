#pragma once

#include <array>
#include <chrono>

#include "signal_generator/german_time.h"

namespace signal_generator {

// Seconds 0..58 of one minute: true where the pulse is long (a 1 bit).
using TelegramBits = std::array<bool, 59>;

// What one minute's bits say: the German local time at the minute mark that ends it.
struct MinuteInfo {
    std::chrono::year_month_day date;
    int hour = 0;
    int minute = 0;
    bool summer = false;            // the described time is CEST
    bool change_announced = false;  // CET/CEST changes within the hour
    bool leap_announced = false;    // a leap second comes within the hour

    // Day of week as sent: 1 = Monday ... 7 = Sunday.
    unsigned DayOfWeek() const;

    friend bool operator==(const MinuteInfo&, const MinuteInfo&) = default;
};

// The 59 bits of a minute: BCD fields with their even parities, the start-of-time bit and the
// flags; warning and call bits stay 0. Throws std::invalid_argument for an impossible date,
// hour or minute.
TelegramBits EncodeMinute(const MinuteInfo& info);

// What is sent during the UTC minute `minute_start`: the local time one minute later, and the
// announcement of a CET/CEST change or of a leap second inserted at the end of the UTC minute
// `leap_second_after`, each during the hour before it.
MinuteInfo DescribeMinute(UtcMinute minute_start, std::optional<UtcMinute> leap_second_after);

}  // namespace signal_generator
