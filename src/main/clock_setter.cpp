#include <cmath>

#include "main/main_form.h"
#include "platform/date_time.h"
#include "platform/local_clock.h"
#include "platform/privilege.h"

namespace {

constexpr const char* kSystemTimePrivilege = "SeSystemtimePrivilege";

// Whole milliseconds of a DateTime difference, so that "exactly the threshold" compares as
// exactly equal instead of depending on the rounding of day fractions.
long long RoundedMs(DateTime diff) {
    return std::llround(std::fabs(diff) * 86'400'000.0);
}

}  // namespace

bool SetPrivilege(SystemTimePrivilege& privilege, const std::string& name, bool enable) {
    if (name != kSystemTimePrivilege) {
        return false;  // no such privilege on this system
    }
    return privilege.SetEnabled(enable);
}

bool TMainForm::ChangeSystemDateTimeIfNeeded(const SYSTEMTIME& Telegram) {
    const SYSTEMTIME telegram = Telegram;
    if (FLastGood.wYear < 2000) {
        return false;
    }
    DateTime now;
    DateTime previous;
    if (!TryEncodeDateTime(telegram, now) || !TryEncodeDateTime(FLastGood, previous)) {
        return false;
    }
    if (!(std::fabs(now - previous - kOneMinute) < kOneSecond)) {
        return false;  // not the minute after the previous good one
    }

    DateTime pc;
    if (!TryEncodeDateTime(svc_.clock.GetLocalTime(), pc)) {
        return false;
    }
    FClockDiff = pc - now;

    if (!FSetClock) {
        return false;
    }
    if (RoundedMs(FClockDiff) <= static_cast<long long>(FMaxDiff) * 1000) {
        return false;
    }

    bool ok = svc_.clock.SetLocalTime(telegram);
    if (!ok && SetPrivilege(svc_.privilege, kSystemTimePrivilege, true)) {
        ok = svc_.clock.SetLocalTime(telegram);
        SetPrivilege(svc_.privilege, kSystemTimePrivilege, false);
    }
    if (ok) {
        FClockDiff = 0;
    } else if (!FClockRightTold) {
        // Without the capability (a user outside the package's clock group, or a file system
        // that cannot hold it) the program goes on as a clock that only shows the time; the
        // log says so once, and where the right is to be had.
        FClockRightTold = true;
        Log() << "Vardel: Die PC-Uhr kann nicht gestellt werden (Recht CAP_SYS_TIME fehlt, im "
                 "Debian-Paket nur für die Gruppe vardel); die Zeit wird nur angezeigt"
              << std::endl;
    }
    return ok;
}
