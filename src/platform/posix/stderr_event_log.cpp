#include "platform/posix/stderr_event_log.h"

#include <unistd.h>

void StderrEventLog::Line(const std::string& text) {
    // One write per line, so that lines of other threads never interleave within a line.
    std::string out = text;
    out += '\n';
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n <= 0) {
            return;  // nowhere to log to; the program goes on
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}
