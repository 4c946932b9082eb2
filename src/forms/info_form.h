#pragma once

#include <QDialog>
#include <memory>

#include "main/modal_form.h"

namespace Ui {
class TFInfo;
}
class TKeloUrlLabel;

// The about box: the program's icon, name and version, where to get it, a disclaimer and "Ok".
class TFInfo : public QDialog, public ModalForm {
  public:
    // Centred on its owner, the main window.
    explicit TFInfo(QWidget* owner = nullptr);
    ~TFInfo() override;

    int ShowModal() override { return exec(); }
    TKeloUrlLabel& Link();

  private:
    std::unique_ptr<Ui::TFInfo> ui_;
};

// Makes about boxes owned by the main window.
class QtInfoFormFactory : public InfoFormFactory {
  public:
    explicit QtInfoFormFactory(QWidget& owner) : owner_(owner) {}
    std::unique_ptr<ModalForm> CreateInfoForm() override {
        return std::make_unique<TFInfo>(&owner_);
    }

  private:
    QWidget& owner_;
};
