#pragma once

#include <vector>

#include "platform/privilege.h"

// Records every change of the system-time right.
class FakeSystemTimePrivilege : public SystemTimePrivilege {
  public:
    bool allow = true;
    std::vector<bool> calls;

    bool SetEnabled(bool enable) override {
        calls.push_back(enable);
        return allow;
    }
};
