#pragma once

#include "comms/comm_form.h"

class QWidget;

// Makes the dialog for TComPort::SettingsDialog, centred on the given window.
class QtCommFormFactory : public CommFormFactory {
  public:
    explicit QtCommFormFactory(QWidget* parent = nullptr) : parent_(parent) {}
    std::unique_ptr<TCommFrmView> CreateCommForm() override;

  private:
    QWidget* parent_;
};
