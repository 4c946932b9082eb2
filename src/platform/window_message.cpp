#include <map>
#include <mutex>

#include "platform/window_message.h"

uint32_t RegisterWindowMessage(const std::string& name) {
    // Registered messages take numbers from the range above the fixed ones.
    static std::mutex lock;
    static std::map<std::string, uint32_t> numbers;
    const std::lock_guard guard(lock);
    const auto [it, added] = numbers.emplace(name, static_cast<uint32_t>(0xC000 + numbers.size()));
    return it->second;
}
