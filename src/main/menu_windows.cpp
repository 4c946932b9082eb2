#include "main/main_form.h"
#include "main/modal_form.h"
#include "main/quality_plot.h"
#include "main/quality_window.h"

void TMainForm::MQualityClick() {
    if (FQualityWindow == nullptr) {
        return;
    }
    // The plot starts afresh at the next interval, also when the window is open already.
    FQualityWindow->SetLastX(kPlotNoColumn);
    FQualityWindow->ShowWindow();
}

void TMainForm::MenInfoClick() {
    if (FInfoForms == nullptr) {
        return;
    }
    // Freed when the modal loop ends, also when showing it throws.
    const std::unique_ptr<ModalForm> info = FInfoForms->CreateInfoForm();
    info->ShowModal();
}
