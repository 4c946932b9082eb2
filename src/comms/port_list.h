#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TComPort;

// The serial ports that can be opened right now, as the dialogs list them: one row
// "COM<n>" per port, in ascending order, and the row to select.
struct PortList {
    std::vector<int32_t> numbers;  // the port number behind each row
    std::vector<std::string> rows;
    // The row of `current`, else the first row; -1 for an empty list.
    int selected = -1;

    // The port number of a row; `fallback` when the row is none of the list's.
    int32_t NumberAt(int row, int32_t fallback) const;
};

// Probes the port numbers 1 to 255 with PortValid.
PortList ProbePortList(TComPort& port, int32_t current);
