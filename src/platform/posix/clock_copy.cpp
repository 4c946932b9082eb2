#include "platform/posix/clock_copy.h"

#include <sys/capability.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

bool SysTimePermitted() {
    cap_t caps = cap_get_proc();
    if (caps == nullptr) {
        return false;
    }
    cap_flag_value_t permitted = CAP_CLEAR;
    const bool ok = cap_get_flag(caps, CAP_SYS_TIME, CAP_PERMITTED, &permitted) == 0;
    cap_free(caps);
    return ok && permitted == CAP_SET;
}

}  // namespace

ClockCopyOps SystemClockCopyOps() {
    return {
        SysTimePermitted,
        // access() asks with the real user and groups, the ones the kernel checks at exec.
        [](const std::string& path) { return ::access(path.c_str(), X_OK) == 0; },
        [] {
            std::error_code error;
            return std::filesystem::read_symlink("/proc/self/exe", error).string();
        },
        [](const std::string& path, char** argv) { ::execv(path.c_str(), argv); },
    };
}

void HandOverToClockCopy(const std::string& copy, char** argv, const ClockCopyOps& ops) {
    // Root, or a copy that already holds the right, stays; the copy never starts itself again,
    // also where its file system could not keep the capability.
    if (copy.empty() || ops.permitted() || !ops.mayRun(copy) || ops.self() == copy) {
        return;
    }
    ops.exec(copy, argv);
}
