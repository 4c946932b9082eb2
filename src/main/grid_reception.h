#pragma once

#include <cstdint>

#include "main/evidence_reception.h"
#include "platform/edge_stamp.h"
#include "platform/system_time.h"

class TMainForm;

// The robust mode's side of the main window: it hands each edge to the reception by evidence
// and adapts what comes out to the window's display, clock setter and minute observer. A time
// is shown and set only while the evidence clock is locked. The window's state it changes is
// the one both modes share.
class GridReception {
  public:
    explicit GridReception(TMainForm& form) : form_(form) {}
    GridReception(const GridReception&) = delete;
    GridReception& operator=(const GridReception&) = delete;

    // One edge of the receiver.
    void Flanke(const EdgeStamp& seen);
    // Forgets the grid and the running time, as at start-up.
    void Reset();

  private:
    int64_t EdgeMicroseconds(const EdgeStamp& seen, int32_t interval);
    void Minute(const EvidenceReception::Verdict& verdict, int32_t interval);
    void SecondStart(int second);
    void Fault();

    TMainForm& form_;
    EvidenceReception evidence_;
    int64_t us_ = 0;  // time of the last edge, microseconds on the steady clock
};
