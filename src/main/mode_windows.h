#pragma once

#include <cstdint>
#include <vector>

// A window of the program other than the main window, as the window modes tell them apart.
using SideWindowId = uintptr_t;

// The program's windows as the window modes move them. The main window carries the taskbar
// entry; the side windows (such as the signal quality window) belong to it. A dialog waiting
// for an answer is no side window here: hiding it would cancel it.
class ModeWindows {
  public:
    virtual ~ModeWindows() = default;
    // Mapped in its normal state: from hidden, minimised or already shown.
    virtual void ShowMain() = 0;
    // Minimised to its taskbar entry; mapped that way when it was hidden.
    virtual void MinimiseMain() = 0;
    // Taken off the screen and out of the taskbar.
    virtual void WithdrawMain() = 0;
    // Raised above the program's other windows and given the focus.
    virtual void RaiseMain() = 0;
    // The side windows that are shown now, in the order they were shown.
    virtual std::vector<SideWindowId> ShownSideWindows() = 0;
    virtual void HideSide(SideWindowId window) = 0;
    // Shown in its normal state, never minimised; nothing when the window is gone.
    virtual void ShowSide(SideWindowId window) = 0;
};
