#include "platform/posix/posix_thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

void PosixThreadPriority::RaiseCurrentThread() {
    const auto thread = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thread);
    if (errno != 0) {
        return;
    }
    setpriority(PRIO_PROCESS, thread, nice - 2);
}
