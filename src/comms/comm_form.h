#pragma once

#include <memory>
#include <string>

// The port's settings dialog TCommFrm as TComPort::SettingsDialog drives it. The lists are
// ComboBox1 (ports, filled by the caller) to ComboBox6; ComboBox2 to ComboBox6 carry fixed
// items: speeds, stop bits, data bits, parity, flow control.
class TCommFrmView {
  public:
    virtual ~TCommFrmView() = default;
    virtual void ClearItems(int comboBox) = 0;
    virtual void AddItem(int comboBox, const std::string& text) = 0;
    // -1 when nothing is selected.
    virtual int ItemIndex(int comboBox) const = 0;
    // An index outside the list selects nothing.
    virtual void SetItemIndex(int comboBox, int index) = 0;
    // Shows the dialog modally; true when the user pressed OK.
    virtual bool ShowModal() = 0;
};

// Makes a new dialog without owner; it is freed when the pointer goes.
class CommFormFactory {
  public:
    virtual ~CommFormFactory() = default;
    virtual std::unique_ptr<TCommFrmView> CreateCommForm() = 0;
};
