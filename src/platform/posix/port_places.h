#pragma once

#include <string>
#include <vector>

// Where the port list looks for what exists and what is held, each folder ending in '/'. The
// defaults are the running system's; a test points them at a tree of its own.
struct PortPlaces {
    std::string ttyClass = "/sys/class/tty/";  // the kernel's terminal devices
    std::string devices = "/dev/";             // their device nodes
    std::vector<std::string> lockDirs = {"/run/lock/", "/var/lock/"};  // LCK..<name> files
    std::string locks = "/proc/locks";  // the kernel's table of file locks
};
