#pragma once

#include <cstdint>

#include "main/grid_continuity.h"
#include "main/grid_decoder.h"
#include "platform/edge_stamp.h"
#include "platform/system_time.h"

class TMainForm;

// Reception that follows the grid of seconds instead of classifying each interval on its own:
// it reads the minutes, holds a telegram until the next confirms it, keeps the running time
// against telegrams that disagree, and tells the main window's display, clock setter and
// observers what it found. The window's state it changes is the one both modes share.
class GridReception {
  public:
    explicit GridReception(TMainForm& form) : form_(form) {}
    GridReception(const GridReception&) = delete;
    GridReception& operator=(const GridReception&) = delete;

    // One edge of the receiver.
    void Flanke(const EdgeStamp& seen);
    // Forgets the grid, the running time and a held telegram, as at start-up.
    void Reset();

  private:
    int64_t EdgeMicroseconds(const EdgeStamp& seen, int32_t interval);
    void Minute(const GridDecoder::Minute& minute, int32_t interval, const EdgeStamp& seen);
    void SecondStart(int second);
    // A second ended: its leading edge (the one nearest the grid, with the realtime its stamp
    // carried) and what it held go to the time signal's observer.
    void SecondEdge(const GridDecoder::Event& edge);
    void Fault();

    TMainForm& form_;
    GridDecoder grid_;
    MinuteContinuity continuity_;
    SYSTEMTIME held_{};  // a telegram that passed the checks, waiting to be confirmed
    int64_t us_ = 0;     // time of the last edge, microseconds on the steady clock
};
