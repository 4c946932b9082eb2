#include "main/main_form.h"
#include "platform/window.h"

void TMainForm::MenTaskleisteClick() {
    svc_.window.Minimize();
}

void TMainForm::MenBeendenClick() {
    // The shutdown work runs in FormDestroy once the event loop has ended.
    svc_.window.Close();
}
