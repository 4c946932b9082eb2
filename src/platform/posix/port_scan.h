#pragma once

#include <string>

#include "platform/posix/port_holders.h"
#include "platform/posix/port_places.h"
#include "platform/posix/posix_calls.h"

// Which port numbers name a serial port that is there and that no program is known to hold,
// told from the kernel's device information and the lock records alone. No device is opened:
// opening a terminal raises its DTR and RTS outputs and closing drops them, which resets a
// board on the port or disturbs whatever uses it (and one of them may be the console).
//
// A ports/COM<n> entry is there when its target is; a default device when the kernel has
// hardware behind it (a ttyS whose UART type is unknown is a placeholder, no port) and its
// node exists. A port held through the exclusive flag alone shows only when it is opened.
class PortScan {
  public:
    // Reads the lock records once; `programDir` ends in '/'.
    PortScan(std::string programDir, const PortPlaces& places, const PosixCalls& calls);

    bool Listed(int number) const;

  private:
    bool Hardware(const std::string& name) const;
    bool Free(const std::string& name, const std::string& node) const;

    const std::string programDir_;
    const PortPlaces places_;
    const PosixCalls& calls_;
    const PortHolders holders_;
};
