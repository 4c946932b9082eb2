#include "platform/posix/posix_process_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kHighPriority = -10;

}  // namespace

void PosixProcessPriority::RaiseProcess() {
    // On Linux the nice value belongs to the thread; threads created later inherit it.
    setpriority(PRIO_PROCESS, static_cast<id_t>(getpid()), kHighPriority);
}

void PosixProcessPriority::RaiseUserInterfaceThread() {
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, tid, kHighPriority - 1);
}
