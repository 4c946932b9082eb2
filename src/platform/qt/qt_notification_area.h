#pragma once

#include <QSystemTrayIcon>
#include <map>
#include <memory>

#include "platform/notification_area.h"

// The desktop's notification area through Qt's tray icons: one QSystemTrayIcon per added
// record, its activations sent back as the mouse messages of the record's window.
class QtNotificationArea : public NotificationArea {
  public:
    QtNotificationArea();
    ~QtNotificationArea() override;

    bool Shell_NotifyIcon(uint32_t message, const NOTIFYICONDATA& data) override;
    HICON StandardIcon() override { return &standard_; }
    int GetDoubleClickTime() override;
    void GetCursorPos(int& x, int& y) override;
    bool Available() override;

  private:
    struct Entry {
        std::unique_ptr<QSystemTrayIcon> icon;
        MessageWindow* window = nullptr;
        uint32_t callbackMessage = 0;
    };
    void Apply(Entry& entry, const NOTIFYICONDATA& data);
    void Deliver(uintptr_t id, uint32_t mouseMessage);

    QObject deliveries_;  // lives as long as the area, so a late delivery finds it
    std::map<uintptr_t, Entry> icons_;
    IconImage standard_;
};
