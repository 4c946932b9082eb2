/*
 * Lets the user edit the time options on a copy of the settings. Only a confirmed dialog changes
 * the fields, which are then saved and partly applied at once.
 */
#include <algorithm>
#include <memory>

#include "main/main_form.h"
#include "main/settings_dialogs.h"
#include "platform/window.h"

void TMainForm::MenZeitClick() {
    if (svc_.dialogs == nullptr) {
        return;
    }
    std::unique_ptr<TFZeitoptionenView> dialog = svc_.dialogs->CreateZeitoptionen();
    dialog->SetValues({FSummerOffset, FWinterOffset, FMaxDiff, FSetClock, FStartInTray, FStayOnTop,
                       FDcfTimeOnly});
    if (!dialog->ShowModal()) {
        return;
    }
    const ZeitoptionenValues values = dialog->Values();
    // Numbers outside their limits are pulled to the nearest limit, so the fields stay in range
    // whatever was typed.
    FWinterOffset = std::clamp(values.winterOffset, kOffsetMin, kOffsetMax);
    FSummerOffset = std::clamp(values.summerOffset, kOffsetMin, kOffsetMax);
    // Taken even while the field is disabled, so the threshold survives unticking and ticking.
    FMaxDiff = std::clamp(values.maxDiff, kMaxDiffMin, kMaxDiffMax);
    FSetClock = values.setClock;
    FStartInTray = values.startInTray;
    FStayOnTop = values.stayOnTop;
    FDcfTimeOnly = values.dcfTimeOnly;
    SaveSettings();
    // Applied right away; FStartInTray is only stored here.
    svc_.window.SetStayOnTop(FStayOnTop);
}
