#pragma once

#include "timeservice/reference_sample.h"

// Takes the samples of the reference-clock feed.
class SampleSink {
  public:
    virtual ~SampleSink() = default;
    virtual void Take(const ReferenceSample& sample) = 0;
};
