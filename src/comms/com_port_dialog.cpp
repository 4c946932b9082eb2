/*
 * Round trip through the modal settings dialog: the port's properties go into its lists as
 * indexes, and only after OK do the selected indexes come back. An index is taken as the enum's
 * ordinal, so the fixed items must keep the enums' order.
 */
#include <string>
#include <type_traits>

#include "comms/com_port.h"
#include "comms/comm_form.h"
#include "comms/port_list.h"

bool TComPort::SettingsDialog() {
    if (FServices.forms == nullptr) {
        return false;
    }
    std::unique_ptr<TCommFrmView> form = FServices.forms->CreateCommForm();
    // This one list also decodes the chosen row after ShowModal, so the row still means the same
    // port if ports come or go meanwhile.
    const PortList ports = BuildPortList(*this, Port);
    form->ClearItems(1);
    for (const std::string& row : ports.rows) {
        form->AddItem(1, row);
    }
    form->SetItemIndex(1, ports.selected);
    form->SetItemIndex(2, BaudRate);
    form->SetItemIndex(3, StopBits);
    // Index 0 stands for 5 data bits: 8 goes in as 3 and comes back as 3 + 5.
    form->SetItemIndex(4, FDataBits - 5);
    form->SetItemIndex(5, Parity);
    form->SetItemIndex(6, FlowControl);
    if (!form->ShowModal()) {
        return false;
    }
    Port = ports.NumberAt(form->ItemIndex(1), Port);
    // A list without a selection (the flow-control list has no item for DTR/DSR) keeps the
    // property as it is rather than storing -1 in it.
    auto selected = [&](int comboBox, auto& property) {
        const int index = form->ItemIndex(comboBox);
        if (index >= 0) {
            property = static_cast<std::remove_reference_t<decltype(property)>>(index);
        }
    };
    selected(2, BaudRate);
    selected(3, StopBits);
    selected(5, Parity);
    selected(6, FlowControl);
    const int dataBitsIndex = form->ItemIndex(4);
    if (dataBitsIndex >= 0) {
        SetDataBits(static_cast<uint8_t>(dataBitsIndex + 5));
    }
    return true;
}
