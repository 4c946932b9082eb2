#include "platform/posix/port_path.h"

std::string DefaultPortDevice(int number) {
    struct Range {
        int first;
        const char* prefix;
    };
    static constexpr Range kRanges[] = {{1, "/dev/ttyS"}, {33, "/dev/ttyUSB"}, {65, "/dev/ttyACM"}};
    for (const Range& range : kRanges) {
        if (number >= range.first && number < range.first + 32) {
            return range.prefix + std::to_string(number - range.first);
        }
    }
    return {};
}

std::string ResolvePortPath(const std::string& programDir, int number, const PosixCalls& calls) {
    if (number < 1) {  // port numbers count from 1
        return {};
    }
    std::string entry = programDir + "ports/COM" + std::to_string(number);
    struct stat info {};
    // The entry itself counts, even when its target is missing: opening it then reports that.
    if (calls.lstat(entry.c_str(), &info) == 0) {
        return entry;
    }
    return DefaultPortDevice(number);
}
