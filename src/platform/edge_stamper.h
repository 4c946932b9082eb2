#pragma once

#include "platform/edge_stamp.h"

// Reads the performance counter and the wall clock together at the moment a line change is
// seen. Called from whichever thread saw the change.
class EdgeStamper {
  public:
    virtual ~EdgeStamper() = default;
    // Both clocks now; not valid when the counter cannot be read.
    virtual EdgeStamp Stamp() = 0;
};
