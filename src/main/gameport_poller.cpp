/*
 * Polls the joystick buttons on a timer and passes each change on as a signal edge; a failed query
 * shows a status and slows the polling until one succeeds.
 */
#include "main/main_form.h"
#include "platform/edge_stamper.h"
#include "platform/joystick.h"
#include "platform/timer.h"

namespace {

// Reached only after a failed query, so kNoError has no case of its own.
int32_t StatusOf(uint32_t result) {
    switch (result) {
        case Joystick::kNoDriver:
            return rsNoGameDriver;
        case Joystick::kNotConfigured:
            return rsNoJoystick;
        case Joystick::kUnplugged:
            return rsJoyUnplugged;
        default:
            return rsGameportError;
    }
}

}  // namespace

void TMainForm::TimeGameportTimer() {
    if (!FUseGameport) {
        return;
    }
    uint32_t buttons = FLastButtons;
    const uint32_t result = svc_.joystick.GetButtons(FJoystickNr == 0 ? 0 : 1, buttons);
    // The change was seen when the query returned.
    EdgeStamp seen;
    if (svc_.comPort.stamper != nullptr) {
        seen = svc_.comPort.stamper->Stamp();
    }
    FJoyError = static_cast<int32_t>(result);
    if (result == Joystick::kNoError) {
        // A failed query leaves FLastButtons alone, so a change during an outage still gives one
        // edge at the first good query.
        if (buttons != FLastButtons) {
            FLastButtons = buttons;
            Flanke(seen);
        }
        if (svc_.timeGameport.Interval() > 50) {
            svc_.timeGameport.SetInterval(20);
        }
        return;
    }
    FStatus = StatusOf(result);
    FRedraw = true;
    // Sets the interval only on the first failure: 20 becomes 500, which later failures leave
    // alone.
    if (svc_.timeGameport.Interval() < 50) {
        svc_.timeGameport.SetInterval(500);
    }
    // Keeps the joystick status on the display instead of "no signal" while queries fail.
    RestartWatchdog();
}
