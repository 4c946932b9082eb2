#include "platform/posix/port_scan.h"

#include <filesystem>

#include "platform/posix/port_path.h"
#include "platform/posix/read_text.h"

namespace {

constexpr const char* kUartTypeUnknown = "0";

std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

}  // namespace

PortScan::PortScan(std::string programDir, const PortPlaces& places, const PosixCalls& calls)
    : programDir_(std::move(programDir)), places_(places), calls_(calls), holders_(places, calls) {}

bool PortScan::Listed(int number) const {
    if (number < 1) {
        return false;
    }
    const std::string entry = programDir_ + "ports/COM" + std::to_string(number);
    struct stat info {};
    if (calls_.lstat(entry.c_str(), &info) == 0) {
        // Lock files name the device the entry leads to.
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::canonical(entry, ec);
        return !ec && Free(target.filename().string(), entry);
    }
    const std::string device = DefaultPortDevice(number);
    if (device.empty()) {
        return false;
    }
    const std::string name = std::filesystem::path(device).filename().string();
    return Hardware(name) && Free(name, places_.devices + name);
}

bool PortScan::Hardware(const std::string& name) const {
    std::error_code ec;
    if (!std::filesystem::exists(places_.ttyClass + name + "/device", ec)) {
        return false;  // no such terminal, or a virtual one
    }
    if (!name.starts_with("ttyS")) {
        return true;
    }
    // The serial driver keeps a placeholder for every ttyS it may drive; only those where it
    // found a UART have a known type.
    return Trimmed(ReadText(calls_, places_.ttyClass + name + "/type", 16)) != kUartTypeUnknown;
}

bool PortScan::Free(const std::string& name, const std::string& node) const {
    struct stat info {};
    if (calls_.stat(node.c_str(), &info) != 0) {
        return false;  // a missing node, or an entry that leads nowhere
    }
    return !holders_.Held(name, info.st_dev, info.st_ino);
}
