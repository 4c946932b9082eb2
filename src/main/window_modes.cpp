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
class NoCaption : public MenuItem {
  public:
    void SetCaption(const std::string&) override {}
    std::string Caption() const override { return {}; }
};

}  // namespace

WindowModeServices NoWindowModes() {
    // Stateless, so one set serves every form.
    static NoApplication application;
    static NoTrayIcon trayIcon;
    static NoCaption caption;
    return {application, trayIcon, caption};
}

void TMainForm::MyOnMinimize() {
    modes_.menTaskleiste.SetCaption(kCaptionRestore);
    // Without a notification area the program stays reachable as an ordinary minimised window.
    if (!modes_.trayIcon.AreaAvailable()) {
        return;
    }
    modes_.trayIcon.SetHideTask(true);
    modes_.trayIcon.SetIconVisible(true);
}

void TMainForm::MyOnRestore() {
    modes_.menTaskleiste.SetCaption(kCaptionToTray);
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
