#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/comm_device.h"
#include "support/temp_dir.h"

// A pseudo-terminal whose far end is reached as port COM7 through a ports/ link in a temporary
// program directory; the test holds the near end (the master).
class PseudoTerminal {
  public:
    static constexpr int kPort = 7;

    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || !dir_.Valid()) {
            return;
        }
        far_ = ptsname(master_);
        std::filesystem::create_directory(dir_.Path("ports"));
        std::filesystem::create_symlink(far_, dir_.Path("ports/COM7"));
    }
    ~PseudoTerminal() { CloseMaster(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Valid() const { return master_ >= 0 && !far_.empty(); }
    int Master() const { return master_; }
    std::string ProgramDir() const { return dir_.Root() + "/"; }
    // The far end's device node.
    const std::string& FarPath() const { return far_; }
    // A ports/ entry of another number.
    void Link(int number, const std::string& target) const {
        std::filesystem::create_symlink(target, dir_.Path("ports/COM" + std::to_string(number)));
    }
    std::string Path(const std::string& name) const { return dir_.Path(name); }
    // Bytes as the far end receives them.
    void Send(const std::string& bytes) const {
        [[maybe_unused]] auto n = ::write(master_, bytes.data(), bytes.size());
    }
    void CloseMaster() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }

    // Raw 8N1 at `baud` with everything else off.
    static DCB RawDcb(uint32_t baud = 19200) {
        DCB dcb{};
        dcb.DCBlength = sizeof(DCB);
        dcb.BaudRate = baud;
        dcb.fBinary = 1;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.ByteSize = 8;
        dcb.XonChar = 17;
        dcb.XoffChar = 19;
        return dcb;
    }

  private:
    TempDir dir_;
    int master_ = -1;
    std::string far_;
};
