#include "platform/posix/stderr_event_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

StderrEventLog::StderrEventLog(const char* journalStream)
    : StderrEventLog(STDERR_FILENO, journalStream, ::write) {}

StderrEventLog::StderrEventLog(int fd, const char* journalStream, WriteCall write)
    : fd_(fd), journal_(IsJournalStream(fd, journalStream)), write_(write) {}

std::string LogLineText(LogSeverity severity, const std::string& text, bool journal) {
    std::string out;
    if (journal) {
        out = severity == LogSeverity::kError     ? "<3>"
              : severity == LogSeverity::kWarning ? "<4>"
                                                  : "<6>";
    }
    out += text;
    out += '\n';
    return out;
}

bool IsJournalStream(int fd, const char* journalStream) {
    if (journalStream == nullptr) {
        return false;
    }
    uintmax_t device = 0;
    uintmax_t inode = 0;
    char end = 0;
    if (std::sscanf(journalStream, "%" SCNuMAX ":%" SCNuMAX "%c", &device, &inode, &end) != 2) {
        return false;
    }
    struct stat info {};
    return ::fstat(fd, &info) == 0 && static_cast<uintmax_t>(info.st_dev) == device &&
           static_cast<uintmax_t>(info.st_ino) == inode;
}

void StderrEventLog::Write(LogSeverity severity, const std::string& text) {
    // One write per line, so that lines of other threads never interleave within a line.
    const std::string out = LogLineText(severity, text, journal_);
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
        const ssize_t n = write_(fd_, p, left);
        if (n < 0 && errno == EINTR) {
            continue;  // a signal came first; the line is still to be written
        }
        if (n <= 0) {
            return;  // nowhere to log to; the program goes on
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}
