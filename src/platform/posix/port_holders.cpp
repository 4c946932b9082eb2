#include "platform/posix/port_holders.h"

#include <sys/sysmacros.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <sstream>

#include "platform/posix/read_text.h"

namespace {

constexpr size_t kLockFileLimit = 128;
constexpr size_t kLockTableLimit = 1 << 20;

// A process that still runs, ours or another user's.
bool Alive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

template <typename T>
bool Number(std::string_view text, int base, T& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value, base);
    return error == std::errc() && at == end;
}

// "fe:00:10953025": major and minor in hex, the inode in decimal.
bool Node(std::string_view field, std::pair<uint64_t, uint64_t>& node) {
    const size_t first = field.find(':');
    const size_t second = field.find(':', first == std::string_view::npos ? first : first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    unsigned major = 0;
    unsigned minor = 0;
    uint64_t inode = 0;
    if (!Number(field.substr(0, first), 16, major) ||
        !Number(field.substr(first + 1, second - first - 1), 16, minor) ||
        !Number(field.substr(second + 1), 10, inode)) {
        return false;
    }
    node = {makedev(major, minor), inode};
    return true;
}

}  // namespace

std::set<std::pair<uint64_t, uint64_t>> LockedNodes(std::string_view table) {
    std::set<std::pair<uint64_t, uint64_t>> nodes;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id;
        std::string field;
        fields >> id >> field;
        if (field == "->") {
            continue;  // waits for the lock, holds nothing yet
        }
        std::pair<uint64_t, uint64_t> node;
        while (fields >> field) {
            if (Node(field, node)) {
                nodes.insert(node);
                break;
            }
        }
    }
    return nodes;
}

pid_t LockFileProcess(std::string_view content) {
    const size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return 0;
    }
    line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
    pid_t pid = 0;
    return Number(line, 10, pid) && pid > 0 ? pid : 0;
}

PortHolders::PortHolders(const PortPlaces& places, const PosixCalls& calls)
    : lockedNodes_(LockedNodes(ReadText(calls, places.locks, kLockTableLimit))) {
    constexpr std::string_view kPrefix = "LCK..";
    for (const std::string& dir : places.lockDirs) {
        std::error_code ec;
        // Stepped without exceptions: a folder that cannot be read further just ends.
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::filesystem::path& entry = it->path();
            const std::string file = entry.filename().string();
            // A lock whose process has ended is stale: it holds nothing.
            if (file.starts_with(kPrefix) &&
                Alive(LockFileProcess(ReadText(calls, entry.string(), kLockFileLimit)))) {
                lockedNames_.insert(file.substr(kPrefix.size()));
            }
        }
    }
}

bool PortHolders::Held(const std::string& name, dev_t nodeDevice, ino_t node) const {
    return lockedNames_.contains(name) ||
           lockedNodes_.contains({static_cast<uint64_t>(nodeDevice), static_cast<uint64_t>(node)});
}
