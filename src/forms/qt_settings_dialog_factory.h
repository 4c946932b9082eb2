#pragma once

#include "main/settings_dialogs.h"

class QWidget;

// Makes the real dialogs, centred on the main window.
class QtSettingsDialogFactory : public SettingsDialogFactory {
  public:
    explicit QtSettingsDialogFactory(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}
    std::unique_ptr<TFZeitoptionenView> CreateZeitoptionen() override;
    std::unique_ptr<TCommFrmDCFView> CreateCommFrmDCF() override;

  private:
    QWidget* mainWindow_;
};
