#pragma once

#include <string>
#include <vector>

#include "platform/notification_area.h"
#include "platform/taskbar_entry.h"

// Records every call to the notification area with a copy of the record it was given.
class RecordingNotificationArea : public NotificationArea {
  public:
    struct Call {
        uint32_t message;
        NOTIFYICONDATA data;
        std::string Tip() const { return data.szTip; }
    };
    std::vector<Call> calls;
    IconImage standard{"standard"};
    int doubleClickTime = 500;
    int cursorX = 0;
    int cursorY = 0;
    bool available = true;

    bool Shell_NotifyIcon(uint32_t message, const NOTIFYICONDATA& data) override {
        calls.push_back({message, data});
        return true;
    }
    HICON StandardIcon() override { return &standard; }
    int GetDoubleClickTime() override { return doubleClickTime; }
    void GetCursorPos(int& x, int& y) override {
        x = cursorX;
        y = cursorY;
    }
    bool Available() override { return available; }

    // Whether an icon is in the area after the calls so far: added and not deleted since.
    bool IconShown() const {
        bool shown = false;
        for (const Call& call : calls) {
            if (call.message == NIM_ADD) {
                shown = true;
            } else if (call.message == NIM_DELETE) {
                shown = false;
            }
        }
        return shown;
    }
};

// Records whether the taskbar entry was shown or hidden, in order.
class RecordingTaskbarEntry : public TaskbarEntry {
  public:
    std::vector<bool> calls;
    void ShowTaskbarEntry(bool show) override { calls.push_back(show); }
};
