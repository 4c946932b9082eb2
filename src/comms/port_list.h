#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TComPort;

// The serial ports that are there and free, as the dialogs list them: one row "COM<n>" per
// port, in ascending order, and the row to select.
struct PortList {
    std::vector<int32_t> numbers;  // the port number behind each row
    std::vector<std::string> rows;
    // The row of `current`, else the first row; -1 for an empty list.
    int selected = -1;

    // The port number of a row; `fallback` when the row is none of the list's.
    int32_t NumberAt(int row, int32_t fallback) const;
};

// The ports 1 to 255 that `port` finds valid, told without opening any of them.
PortList BuildPortList(TComPort& port, int32_t current);
