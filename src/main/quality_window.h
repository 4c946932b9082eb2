#pragma once

#include <cstdint>

// The signal quality window as the menu reaches it.
class QualityWindow {
  public:
    virtual ~QualityWindow() = default;
    // The column drawn last; a negative one makes the next plot start afresh.
    virtual void SetLastX(int32_t x) = 0;
    // Shows the window; one already open stays where it is.
    virtual void ShowWindow() = 0;
};
