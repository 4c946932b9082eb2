#pragma once

#include "platform/privilege.h"

namespace simulated_receiver {

// The demo's clock is never really set, so the right to set it is always there.
class SimulatedPrivilege : public SystemTimePrivilege {
  public:
    bool SetEnabled(bool /*enable*/) override { return true; }
};

}  // namespace simulated_receiver
