#pragma once

#include "timeservice/shared_memory.h"

// System V shared memory, as ntpd and chrony use it for their SHM reference clocks.
class SysvSharedMemory : public SharedMemory {
  public:
    ShmTime* Attach(int key, int mode) override;
    void Detach(ShmTime* segment) override;
    std::string LastError() const override { return error_; }

  private:
    std::string error_;
};
