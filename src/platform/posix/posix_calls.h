#pragma once

#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

// The system calls of the serial port layer, all in one place so that a test can replay what
// a pseudo-terminal refuses (the modem-line ioctls) and inject failures or EINTR. Arguments
// and results are those of the system calls; ioctl takes its argument as a pointer, a value
// argument cast to one.
struct PosixCalls {
    std::function<int(const char* path, int flags)> open;
    std::function<int(int fd)> close;
    std::function<ssize_t(int fd, void* buffer, size_t count)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t count)> write;
    std::function<int(int fd, unsigned long request, void* argument)> ioctl;
    std::function<int(int fd, int operation)> flock;
    std::function<int(pollfd* fds, nfds_t count, int timeoutMs)> poll;
    std::function<int(unsigned int initial, int flags)> eventfd;
    std::function<int(const char* path, struct stat* info)> lstat;
    std::function<int(const char* path, struct stat* info)> stat;
};

// The real system calls.
const PosixCalls& RealPosixCalls();
