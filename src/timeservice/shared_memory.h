#pragma once

#include <string>

struct ShmTime;

// The system's shared-memory segments that hold an ShmTime.
class SharedMemory {
  public:
    virtual ~SharedMemory() = default;
    // The segment of `key`, created with `mode` when missing, or null (LastError says why).
    virtual ShmTime* Attach(int key, int mode) = 0;
    virtual void Detach(ShmTime* segment) = 0;
    virtual std::string LastError() const = 0;
};
