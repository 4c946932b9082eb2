#include "main/main_form.h"
#include "main/tray_icon.h"
#include "platform/application.h"
#include "platform/menu_item.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace {

constexpr const char* kCaptionToTray = "in &Taskleiste";
constexpr const char* kCaptionRestore = "&Wiederherstellen";
constexpr const char* kNoAreaHint = "Der Desktop hat keinen Infobereich für das Symbol.";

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

// The menu item offers the way back only while the program really is in the notification
// area; otherwise it is an ordinary window, minimised or not, and the item minimises it.
void TMainForm::EnterTray() {
    SetTaskleisteCaption(kCaptionRestore);
    modes_.trayIcon.SetHideTask(true);
    modes_.trayIcon.SetIconVisible(true);
}

void TMainForm::LeaveTray() {
    SetTaskleisteCaption(kCaptionToTray);
    modes_.trayIcon.SetHideTask(false);
    modes_.trayIcon.SetIconVisible(false);
}

void TMainForm::MyOnMinimize() {
    // Without a notification area the program stays reachable as an ordinary minimised
    // window until one appears: a program started at login often comes up before it.
    if (modes_.trayIcon.AreaAvailable()) {
        EnterTray();
    }
    if (modes_.areaPoll != nullptr) {
        modes_.areaPoll->SetEnabled(true);
    }
}

void TMainForm::MyOnRestore() {
    if (modes_.areaPoll != nullptr) {
        modes_.areaPoll->SetEnabled(false);
    }
    LeaveTray();
    modes_.application.BringToFront();
    svc_.window.SetStayOnTop(FStayOnTop);
}

void TMainForm::AreaPollTimer() {
    // The watch runs exactly while the program is minimised; a tick queued before the
    // restore must not send the shown window into the area.
    if (modes_.areaPoll == nullptr || !modes_.areaPoll->Enabled()) {
        return;
    }
    const bool available = modes_.trayIcon.AreaAvailable();
    if (available && !modes_.trayIcon.HideTask()) {
        EnterTray();
    } else if (!available && modes_.trayIcon.HideTask()) {
        LeaveTray();  // an icon nobody shows would leave no way back to the window
    }
}

void TMainForm::MenTaskleisteClick() {
    if (modes_.trayIcon.HideTask()) {
        modes_.application.Restore();
    } else {
        modes_.application.Minimize();
    }
}

void TMainForm::PopupMenu1Popup() {
    if (svc_.menTaskleiste == nullptr) {
        return;
    }
    // The way back out of the notification area is always open.
    const bool usable = modes_.trayIcon.HideTask() || modes_.trayIcon.AreaAvailable();
    svc_.menTaskleiste->SetEnabled(usable);
    svc_.menTaskleiste->SetHint(usable ? "" : kNoAreaHint);
}

void TMainForm::TrayNotifyIcon1Click(TTrayNotifyIcon* /*Sender*/) {
    modes_.application.Restore();
}

void TMainForm::TrayNotifyIcon1DblClick(TTrayNotifyIcon* /*Sender*/) {
    modes_.application.Restore();
}
