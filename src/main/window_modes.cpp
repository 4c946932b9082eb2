#include "main/main_form.h"
#include "main/tray_icon.h"
#include "platform/application.h"
#include "platform/menu_item.h"
#include "platform/window.h"

namespace {

constexpr const char* kCaptionToTray = "in &Taskleiste";
constexpr const char* kCaptionRestore = "&Wiederherstellen";

// Nothing to minimise to and no menu: the window stays as the window manager puts it.
class NoApplication : public Application {
  public:
    void Minimize() override {}
    void Restore() override {}
    void BringToFront() override {}
};
class NoTrayIcon : public TrayIcon {
  public:
    bool HideTask() const override { return false; }
    void SetHideTask(bool) override {}
    bool IconVisible() const override { return false; }
    void SetIconVisible(bool) override {}
    bool AreaAvailable() const override { return false; }
};

}  // namespace

WindowModeServices NoWindowModes() {
    // Stateless, so one set serves every form.
    static NoApplication application;
    static NoTrayIcon trayIcon;
    return {application, trayIcon};
}

void TMainForm::SetTaskleisteCaption(const char* caption) {
    if (svc_.menTaskleiste != nullptr) {
        svc_.menTaskleiste->SetCaption(caption);
    }
}

void TMainForm::MyOnMinimize() {
    SetTaskleisteCaption(kCaptionRestore);
    // Without a notification area the program stays reachable as an ordinary minimised window.
    if (!modes_.trayIcon.AreaAvailable()) {
        return;
    }
    modes_.trayIcon.SetHideTask(true);
    modes_.trayIcon.SetIconVisible(true);
}

void TMainForm::MyOnRestore() {
    SetTaskleisteCaption(kCaptionToTray);
    modes_.trayIcon.SetHideTask(false);
    modes_.trayIcon.SetIconVisible(false);
    modes_.application.BringToFront();
    svc_.window.SetStayOnTop(FStayOnTop);
}

void TMainForm::MenTaskleisteClick() {
    if (modes_.trayIcon.HideTask()) {
        modes_.application.Restore();
    } else {
        modes_.application.Minimize();
    }
}

void TMainForm::TrayNotifyIcon1Click(TTrayNotifyIcon* /*Sender*/) {
    modes_.application.Restore();
}

void TMainForm::TrayNotifyIcon1DblClick(TTrayNotifyIcon* /*Sender*/) {
    modes_.application.Restore();
}
