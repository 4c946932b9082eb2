/*
 * Compares a port's device with the "console" node, then with each name in the kernel's active
 * list, until one matches.
 */
#include "platform/posix/system_console.h"

#include <sys/stat.h>

#include <sstream>

#include "platform/posix/read_text.h"

namespace {

bool SameDevice(const struct stat& a, const struct stat& b) {
    if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
        return true;
    }
    // Separate nodes can carry the same device number, which the inode comparison alone would
    // miss.
    return S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode) && a.st_rdev == b.st_rdev;
}

}  // namespace

bool IsSystemConsole(const std::string& path, const PortPlaces& places, const PosixCalls& calls) {
    struct stat port {};
    if (calls.stat(path.c_str(), &port) != 0) {
        return false;
    }
    std::istringstream names(ReadText(calls, places.ttyClass + "console/active", 256));
    std::string name = "console";
    // The body runs before the first name is read, so "console" is checked even when the list is
    // empty.
    do {
        struct stat console {};
        const std::string node = places.devices + name;
        if (calls.stat(node.c_str(), &console) == 0 && SameDevice(port, console)) {
            return true;
        }
    } while (names >> name);
    return false;
}
