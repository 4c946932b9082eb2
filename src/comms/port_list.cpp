/*
 * Turns the valid ports into two parallel lists, numbers and display rows, so that a chosen row
 * leads back to its port number.
 */
#include "comms/port_list.h"

#include "comms/com_port.h"
#include "tool/format_num.h"

int32_t PortList::NumberAt(int row, int32_t fallback) const {
    if (row < 0 || row >= static_cast<int>(numbers.size())) {
        return fallback;
    }
    return numbers[static_cast<size_t>(row)];
}

PortList BuildPortList(TComPort& port, int32_t current) {
    PortList list;
    for (int32_t number : port.ValidPorts()) {
        // Tested before the push, while the size is still this number's row: of ports 1, 3 and 7,
        // port 3 gets row 1.
        if (number == current) {
            list.selected = static_cast<int>(list.rows.size());
        }
        list.numbers.push_back(number);
        list.rows.push_back("COM" + FormatNum(number, 0));
    }
    if (list.selected < 0 && !list.rows.empty()) {
        list.selected = 0;
    }
    return list;
}
