#pragma once

#include <filesystem>
#include <string>

// How many entries a /proc folder of this process holds: "/proc/self/fd" counts open
// descriptors, "/proc/self/task" threads.
inline size_t EntriesIn(const char* dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) {
        ++n;
    }
    return n;
}

// The open descriptors and what each names, for a failure message.
inline std::string OpenDescriptors() {
    std::string out;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        out += e.path().filename().string() + "->" +
               std::filesystem::read_symlink(e.path(), ec).string() + " ";
    }
    return out;
}
