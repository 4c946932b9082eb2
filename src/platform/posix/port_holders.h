#pragma once

#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/posix/port_places.h"
#include "platform/posix/posix_calls.h"

// What shows, without opening a device, that a program holds it: a lock file "LCK..<name>"
// whose process still runs (the convention of serial programs), or a lock the kernel lists on
// the device's node (flock, as this program locks the ports it opens).
class PortHolders {
  public:
    // Reads the lock folders and the kernel's lock table once.
    PortHolders(const PortPlaces& places, const PosixCalls& calls);

    // True when a lock names the device `name` ("ttyUSB0") or its node (device and inode
    // of the node as stat gives them).
    bool Held(const std::string& name, dev_t nodeDevice, ino_t node) const;

  private:
    std::set<std::string> lockedNames_;
    std::set<std::pair<uint64_t, uint64_t>> lockedNodes_;  // (makedev of the file system, inode)
};

// The nodes that hold a lock in a text of the kernel's lock table ("1: FLOCK  ADVISORY  WRITE
// 8384 fe:00:10953025 0 EOF"), as (makedev(major, minor), inode); waiters ("->") hold nothing.
std::set<std::pair<uint64_t, uint64_t>> LockedNodes(std::string_view table);

// The process a lock file names: its first line as a decimal number (blanks around it
// allowed); 0 when it names none.
pid_t LockFileProcess(std::string_view content);
