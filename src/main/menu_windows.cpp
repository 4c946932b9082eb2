#include "main/main_form.h"
#include "main/modal_form.h"
#include "main/quality_plot.h"
#include "main/quality_window.h"

void TMainForm::MQualityClick() {
    if (svc_.qualityWindow == nullptr) {
        return;
    }
    // The plot starts afresh at the next interval, also when the window is open already.
    svc_.qualityWindow->SetLastX(kPlotNoColumn);
    svc_.qualityWindow->ShowWindow();
}

void TMainForm::MenInfoClick() {
    if (svc_.infoForms == nullptr) {
        return;
    }
    // Freed when the modal loop ends, also when showing it throws.
    const std::unique_ptr<ModalForm> info = svc_.infoForms->CreateInfoForm();
    info->ShowModal();
}
