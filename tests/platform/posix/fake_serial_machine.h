#pragma once

#include <fcntl.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/posix/port_places.h"
#include "platform/posix/posix_calls.h"
#include "platform/posix/pseudo_terminal.h"
#include "support/temp_dir.h"

// A machine of our own making: its kernel's terminal classes, device nodes (plain files) and
// lock folders in a temporary tree, and COM7 a ports/ link to a pseudo-terminal. As found:
// ttyS0 has a UART (the console), ttyS1-3 are placeholders of the serial driver, tty0 is a
// virtual terminal, and no USB adapter is plugged in. Calls() notes every path opened and
// counts the ioctls.
class FakeSerialMachine {
  public:
    FakeSerialMachine() {
        std::filesystem::create_directories(tree.Path("dev"));
        Terminal("ttyS0", "4\n");
        for (const char* name : {"ttyS1", "ttyS2", "ttyS3"}) {
            Terminal(name, "0\n");
        }
        std::filesystem::create_directories(tree.Path("sys/class/tty/tty0"));  // no device
        TempDir::Write(tree.Path("dev/tty0"), "");
        std::filesystem::create_directories(tree.Path("run/lock"));
        std::filesystem::create_directories(tree.Path("var/lock"));
        TempDir::Write(tree.Path("proc-locks"), "");
    }

    // A terminal with hardware behind it, its UART type (none: no such attribute) and node.
    void Terminal(const std::string& name, const char* type = nullptr) {
        std::filesystem::create_directories(tree.Path("sys/class/tty/" + name + "/device"));
        if (type != nullptr) {
            TempDir::Write(tree.Path("sys/class/tty/" + name + "/type"), type);
        }
        TempDir::Write(tree.Path("dev/" + name), "");
    }
    PortPlaces Places() const {
        return {tree.Path("sys/class/tty/"),
                tree.Path("dev/"),
                {tree.Path("run/lock/"), tree.Path("var/lock/")},
                locksFile};
    }
    PosixCalls Calls() {
        PosixCalls calls = RealPosixCalls();
        calls.open = [this](const char* path, int flags) {
            std::lock_guard lock(mutex);
            opened.push_back(path);
            return RealPosixCalls().open(path, flags);
        };
        calls.ioctl = [this](int fd, unsigned long request, void* argument) {
            std::lock_guard lock(mutex);
            ++ioctls;
            return RealPosixCalls().ioctl(fd, request, argument);
        };
        return calls;
    }
    // The opened paths that lead to a device: a node of the tree's /dev, of the system's, or
    // a ports/ entry.
    std::vector<std::string> OpenedDevices() {
        std::lock_guard lock(mutex);
        std::vector<std::string> devices;
        for (const std::string& path : opened) {
            if (path.starts_with(tree.Path("dev/")) || path.starts_with("/dev/") ||
                path.find("/ports/") != std::string::npos) {
                devices.push_back(path);
            }
        }
        return devices;
    }
    int Ioctls() {
        std::lock_guard lock(mutex);
        return ioctls;
    }
    void ForgetCalls() {
        std::lock_guard lock(mutex);
        opened.clear();
        ioctls = 0;
    }

    TempDir tree;
    PseudoTerminal pty;
    std::string locksFile = tree.Path("proc-locks");
    std::mutex mutex;
    std::vector<std::string> opened;
    int ioctls = 0;
};
