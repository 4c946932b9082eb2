#pragma once

#include <memory>

// A dialog that lives only while it is shown modally.
class ModalForm {
  public:
    virtual ~ModalForm() = default;
    // Runs the dialog until it is closed; returns its modal result.
    virtual int ShowModal() = 0;
};

// Makes the about box, owned by the main window; it is freed when the pointer goes.
class InfoFormFactory {
  public:
    virtual ~InfoFormFactory() = default;
    virtual std::unique_ptr<ModalForm> CreateInfoForm() = 0;
};
