#pragma once

#include "timeservice/sample_output.h"

class SharedMemory;
struct ShmTime;

// Samples into the NTP shared-memory segment of one unit. The segment is attached on the first
// sample and again after a failure, so that a daemon started later still gets its samples.
class ShmOutput : public SampleOutput {
  public:
    ShmOutput(SharedMemory& memory, int unit) : memory_(memory), unit_(unit) {}
    ~ShmOutput() override;
    ShmOutput(const ShmOutput&) = delete;
    ShmOutput& operator=(const ShmOutput&) = delete;

    bool Send(const ReferenceSample& sample) override;
    std::string Name() const override;
    std::string LastError() const override { return error_; }

    // Units 0 and 1 are for root alone; from 2 on any user's program may feed them.
    static int ModeOfUnit(int unit) { return unit < 2 ? 0600 : 0666; }

  private:
    SharedMemory& memory_;
    int unit_;
    ShmTime* segment_ = nullptr;
    std::string error_;
};
