#include "platform/posix/posix_calls.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

const PosixCalls& RealPosixCalls() {
    static const PosixCalls calls{
        [](const char* path, int flags) { return ::open(path, flags); },
        [](int fd) { return ::close(fd); },
        [](int fd, void* buffer, size_t count) { return ::read(fd, buffer, count); },
        [](int fd, const void* buffer, size_t count) { return ::write(fd, buffer, count); },
        [](int fd, unsigned long request, void* argument) {
            return ::ioctl(fd, request, argument);
        },
        [](int fd, int operation) { return ::flock(fd, operation); },
        [](pollfd* fds, nfds_t count, int timeoutMs) { return ::poll(fds, count, timeoutMs); },
        [](unsigned int initial, int flags) { return ::eventfd(initial, flags); },
        [](const char* path, struct stat* info) { return ::lstat(path, info); },
        [](const char* path, struct stat* info) { return ::stat(path, info); },
    };
    return calls;
}
