#include "platform/posix/capability_privilege.h"

#include <cerrno>

bool CapabilityPrivilege::SetEnabled(bool enable) {
    cap_t caps = ops_.get();
    if (caps == nullptr) {
        return false;
    }
    cap_value_t cap = CAP_SYS_TIME;
    bool ok = true;
    if (enable) {
        // Only a permitted capability can be raised; without it there is nothing to enable.
        cap_flag_value_t permitted = CAP_CLEAR;
        ok = cap_get_flag(caps, cap, CAP_PERMITTED, &permitted) == 0 && permitted == CAP_SET;
        if (!ok) {
            errno = EPERM;
        }
    }
    ok = ok && cap_set_flag(caps, CAP_EFFECTIVE, 1, &cap, enable ? CAP_SET : CAP_CLEAR) == 0 &&
         ops_.set(caps) == 0;
    cap_free(caps);
    return ok;
}
