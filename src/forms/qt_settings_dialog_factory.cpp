/*
 * Builds a new dialog on each call, parented to the main window but owned by the caller's
 * unique_ptr.
 */
#include "forms/qt_settings_dialog_factory.h"

#include "forms/comm_form_dcf.h"
#include "forms/zeitoptionen.h"

std::unique_ptr<TFZeitoptionenView> QtSettingsDialogFactory::CreateZeitoptionen() {
    return std::make_unique<TFZeitoptionen>(mainWindow_);
}

std::unique_ptr<TCommFrmDCFView> QtSettingsDialogFactory::CreateCommFrmDCF() {
    return std::make_unique<TCommFrmDCF>(mainWindow_);
}
