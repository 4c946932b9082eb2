/*
 * Lowers the calling thread's nice value by two through a replaceable setter and reports at most
 * one refusal, even when several threads are refused at once.
 */
#include "platform/posix/posix_thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error_text.h"

PosixThreadPriority::PosixThreadPriority(Notice notice)
    : PosixThreadPriority(std::move(notice), [](int tid, int nice) {
          return setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
      }) {}

PosixThreadPriority::PosixThreadPriority(Notice notice, SetNice setNice)
    : notice_(std::move(notice)), setNice_(std::move(setNice)) {}

void PosixThreadPriority::RaiseCurrentThread() {
    const auto thread = static_cast<int>(gettid());
    // -1 is also a valid nice value, so only errno, cleared beforehand, tells a failed getpriority
    // from a real result.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (errno != 0) {
        return;
    }
    if (setNice_(thread, nice - 2) == 0) {
        return;
    }
    // Saved at once, since building the message may overwrite errno.
    const int code = errno;
    if (notice_ && !told_.exchange(true)) {
        notice_("Empfangs-Thread ohne erhöhte Priorität (Nice " + std::to_string(nice) +
                "): " + FormatErrorText(code, std::strerror(code)));
    }
}
