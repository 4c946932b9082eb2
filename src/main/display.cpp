/*
 * When FRedraw is set, idle time fills both labels: with the decoded time if FDcfTimeOnly is set
 * or the status is rsNoGameDriver or above, otherwise with local time less FClockDiff.
 */
#include "main/display_texts.h"
#include "main/main_form.h"
#include "platform/date_time.h"
#include "platform/local_clock.h"
#include "platform/window.h"

void TMainForm::MyOnIdle(bool& Done) {
    if (FRedraw) {
        DisplayLines lines;
        if (FDcfTimeOnly || FStatus >= rsNoGameDriver) {
            lines = DecodedTimeLines(FDisplayTime, FStatus, FJoystickNr, FJoyError);
        } else {
            DateTime now = 0;
            TryEncodeDateTime(svc_.clock.GetLocalTime(), now);
            lines = PcTimeLines(now - FClockDiff, FStatus);
        }
        svc_.timeLabel.SetCaption(lines.time);
        svc_.dateLabel.SetCaption(lines.date);
        // Later idle calls leave the labels alone until this is set again.
        FRedraw = false;
    }
    Done = true;
}
