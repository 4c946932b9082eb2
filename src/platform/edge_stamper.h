#pragma once

#include "platform/edge_stamp.h"

// Reads the performance counter and the wall clock together at the moment a line change is
// seen. Called from whichever thread saw the change.
class EdgeStamper {
  public:
    virtual ~EdgeStamper() = default;
    // Both clocks now; not valid when the counter cannot be read.
    virtual EdgeStamp Stamp() = 0;
    // Called once by the thread that waits for line changes and stamps them, before its first
    // wait: the sooner the kernel runs it after a change, the nearer the stamp.
    virtual void EnterStampingThread() {}
};
