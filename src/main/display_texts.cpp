/*
 * Builds the two display lines from the arguments alone. DecodedTimeLines puts a status text in
 * place of the date, while PcTimeLines keeps time and date and marks the status by a prefix to the
 * time. Both format through TimeText and DateText, but number weekdays differently.
 */
#include "main/display_texts.h"

#include <array>

#include "main/receiver_status.h"
#include "platform/date_time.h"
#include "tool/format_num.h"

namespace {

// Indexed by a day-of-week number modulo 8; index 0 stands for no day.
constexpr std::array<const char*, 8> TelegramDayNames = {"--", "Mo", "Di", "Mi",
                                                         "Do", "Fr", "Sa", "So"};
// Sunday is 1 here but 7 in the telegram table, so the two are not interchangeable.
constexpr std::array<const char*, 8> PcDayNames = {"--", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

std::string TimeText(int hour, int minute, int second) {
    return FormatNum(hour, 2) + ":" + FormatNumZero(minute, 2) + ":" + FormatNumZero(second, 2);
}

std::string DateText(const char* dayName, int day, int month, int year) {
    return std::string(dayName) + " " + FormatNum(day, 2) + "." + FormatNum(month, 0) + "." +
           FormatNumZero(year, 4) + " ";
}

const char* PcPrefix(int32_t status) {
    switch (status) {
        case rsOk:
            return "    ";
        case rsDataError:
            return "Err ";
        case rsNoSignal:
            return "NSig ";
        case rsWait:
            return "Wait ";
        case rsDisturbed:
            return "Stör ";
        default:
            return "";
    }
}

}  // namespace

DisplayLines DecodedTimeLines(const SYSTEMTIME& t, int32_t status, int32_t joystickNr,
                              int32_t joyError) {
    DisplayLines lines;
    // Without rsOk the hour and minute are dashed out, yet the seconds still show.
    lines.time = status == rsOk ? "    " + TimeText(t.wHour, t.wMinute, t.wSecond)
                                : "    --:--:" + FormatNumZero(t.wSecond, 2);
    switch (status) {
        case rsDataError:
            lines.date = "Datenfehler";
            break;
        case rsNoSignal:
            lines.date = "Kein Signal";
            break;
        case rsWait:
            lines.date = "Bitte warten";
            break;
        case rsDisturbed:
            lines.date = " -Störung- ";
            break;
        case rsNoGameDriver:
            lines.date = "NoGameDriver";
            break;
        case rsNoJoystick:
            // Widened before adding 1, so the largest int32_t cannot overflow; joystick 0 is shown
            // as 1.
            lines.date = "NoJoystick" + FormatNum(int64_t{joystickNr} + 1, 0);
            break;
        case rsJoyUnplugged:
            lines.date = "JoyUnplugged";
            break;
        case rsGameportError:
            lines.date = "Gameport";
            // Replaces the time line set above with the error code.
            lines.time = "Err=" + FormatNum(joyError, 0);
            break;
        default:
            // Reached by rsOk and any status not listed. The mask keeps the index within the eight
            // names: 7 gives "So", 8 wraps to "--".
            lines.date = DateText(TelegramDayNames[t.wDayOfWeek & 7], t.wDay, t.wMonth, t.wYear);
            break;
    }
    return lines;
}

DisplayLines PcTimeLines(DateTime pcTime, int32_t status) {
    const SYSTEMTIME t = DecodeDateTime(pcTime);
    return {PcPrefix(status) + TimeText(t.wHour, t.wMinute, t.wSecond),
            DateText(PcDayNames[DayOfWeek(pcTime) & 7], t.wDay, t.wMonth, t.wYear)};
}
