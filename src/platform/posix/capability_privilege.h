#pragma once

#include <sys/capability.h>

#include "platform/privilege.h"

// CAP_SYS_TIME through libcap: enabling raises it from the permitted into the effective set,
// disabling drops it from the effective set. Reading and applying the process's capability
// set go through `Ops` so that tests can watch the flags without changing the real set.
class CapabilityPrivilege : public SystemTimePrivilege {
  public:
    struct Ops {
        cap_t (*get)();
        int (*set)(cap_t);
    };

    explicit CapabilityPrivilege(Ops ops = {::cap_get_proc, ::cap_set_proc}) : ops_(ops) {}

    bool SetEnabled(bool enable) override;

  private:
    Ops ops_;
};
