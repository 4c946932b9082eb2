#include "platform/posix/proc_module_path.h"

#include <unistd.h>

std::string ProcModulePath::ExecutablePath() {
    // readlink does not say how long the name is, so grow the buffer until it fits.
    for (size_t size = 256; size <= 65536; size *= 2) {
        std::string buffer(size, '\0');
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return {};
        }
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            return buffer;
        }
    }
    return {};
}
