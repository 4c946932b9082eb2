#pragma once

#include <QMenu>
#include <QMetaObject>

#include "platform/popup_menu.h"

// A Qt menu opened by a component; its watchers hear when the Qt menu is destroyed.
class QtPopupMenu : public PopupMenu {
  public:
    explicit QtPopupMenu(QMenu& menu);
    ~QtPopupMenu() override;
    void Popup(int x, int y) override;

  private:
    QMenu* menu_;
    QMetaObject::Connection destroyed_;
};
