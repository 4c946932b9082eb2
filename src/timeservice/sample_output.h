#pragma once

#include <string>

#include "timeservice/reference_sample.h"

// Where samples go: a time daemon's shared memory or socket.
class SampleOutput {
  public:
    virtual ~SampleOutput() = default;
    // False when the sample could not be handed over; LastError then says why.
    virtual bool Send(const ReferenceSample& sample) = 0;
    // What the output is, for the log: "SHM 2", "SOCK /run/chrony.dcf77.sock".
    virtual std::string Name() const = 0;
    virtual std::string LastError() const = 0;
};
