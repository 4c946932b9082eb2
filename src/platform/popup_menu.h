#pragma once

#include <algorithm>
#include <vector>

class PopupMenu;

// Told when a popup menu it refers to goes away.
class PopupMenuWatcher {
  public:
    virtual void PopupMenuRemoved(PopupMenu& menu) = 0;

  protected:
    ~PopupMenuWatcher() = default;
};

// A popup menu as the components that open it see it.
class PopupMenu {
  public:
    virtual ~PopupMenu() { NotifyRemoval(); }
    // Opens the menu at a screen position; returns when it has closed, after the chosen
    // item's handler ran.
    virtual void Popup(int x, int y) = 0;

    void FreeNotification(PopupMenuWatcher& watcher) {
        if (std::find(watchers_.begin(), watchers_.end(), &watcher) == watchers_.end()) {
            watchers_.push_back(&watcher);
        }
    }
    void RemoveFreeNotification(PopupMenuWatcher& watcher) { std::erase(watchers_, &watcher); }

  protected:
    // Tells every watcher once that this menu is gone.
    void NotifyRemoval() {
        const std::vector<PopupMenuWatcher*> watchers = std::move(watchers_);
        watchers_.clear();
        for (PopupMenuWatcher* watcher : watchers) {
            watcher->PopupMenuRemoved(*this);
        }
    }

  private:
    std::vector<PopupMenuWatcher*> watchers_;
};
