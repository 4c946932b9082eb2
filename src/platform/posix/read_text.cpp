#include "platform/posix/read_text.h"

#include <fcntl.h>

#include <algorithm>

std::string ReadText(const PosixCalls& calls, const std::string& path, size_t limit) {
    struct stat info {};
    if (calls.lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    // Should the file be swapped for a pipe meanwhile, neither open nor read waits for it.
    const int fd = calls.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    std::string text;
    char buffer[4096];
    while (text.size() < limit) {
        const ssize_t n = calls.read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    calls.close(fd);
    return text;
}
