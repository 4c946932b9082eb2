#include <string>
#include <type_traits>
#include <vector>

#include "comms/com_port.h"
#include "comms/comm_form.h"

bool TComPort::SettingsDialog() {
    if (FServices.forms == nullptr) {
        return false;
    }
    std::unique_ptr<TCommFrmView> form = FServices.forms->CreateCommForm();
    // The port numbers behind the items of ComboBox1.
    std::vector<int32_t> ports;
    form->ClearItems(1);
    for (int32_t number = 1; number <= 255; ++number) {
        if (!PortValid(number)) {
            continue;
        }
        ports.push_back(number);
        form->AddItem(1, "COM" + std::to_string(number));
        if (number == Port) {
            form->SetItemIndex(1, static_cast<int>(ports.size()) - 1);
        }
    }
    if (form->ItemIndex(1) < 0) {
        form->SetItemIndex(1, 0);
    }
    form->SetItemIndex(2, BaudRate);
    form->SetItemIndex(3, StopBits);
    form->SetItemIndex(4, FDataBits - 5);
    form->SetItemIndex(5, Parity);
    form->SetItemIndex(6, FlowControl);
    if (!form->ShowModal()) {
        return false;
    }
    const int portIndex = form->ItemIndex(1);
    if (portIndex >= 0 && portIndex < static_cast<int>(ports.size())) {
        Port = ports[static_cast<size_t>(portIndex)];
    }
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
