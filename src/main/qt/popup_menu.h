#pragma once

#include <QAction>
#include <QMenu>
#include <functional>

#include "platform/menu_item.h"

// A menu item of a Qt menu as the program logic sees it.
class QtMenuItem : public MenuItem {
  public:
    explicit QtMenuItem(QAction& action) : action_(action) {}
    void SetCaption(const std::string& text) override;
    std::string Caption() const override { return action_.text().toStdString(); }
    void SetEnabled(bool enabled) override { action_.setEnabled(enabled); }
    bool Enabled() const override { return action_.isEnabled(); }
    void SetHint(const std::string& text) override;
    std::string Hint() const override { return hint_; }

  private:
    QAction& action_;
    std::string hint_;  // the action's tooltip falls back to its caption
};

// PopupMenu1: every command of the program. The main window shows it on the right mouse button
// and hands the same object to the tray icon, so a caption change shows in both places.
class TPopupMenu1 : public QMenu {
  public:
    explicit TPopupMenu1(QWidget* parent = nullptr);

    QAction& MenZeit;
    QAction& MenSchnittstelle;
    QAction& MQuality;
    QAction& MenInfo;
    QAction& N1;
    QAction& MenTaskleiste;
    QAction& MenBeenden;

    // MenTaskleiste, whose caption follows the window mode.
    MenuItem& TaskleisteItem() { return taskleisteItem_; }

    // Raised before the menu opens, wherever it opens.
    std::function<void()> OnPopup;
    // Raised when the item is chosen; nothing happens while a handler is empty.
    std::function<void()> OnZeitClick;
    std::function<void()> OnSchnittstelleClick;
    std::function<void()> OnQualityClick;
    std::function<void()> OnInfoClick;
    std::function<void()> OnTaskleisteClick;
    std::function<void()> OnBeendenClick;

  private:
    QAction& AddItem(const char* caption, std::function<void()> TPopupMenu1::*handler);

    QtMenuItem taskleisteItem_;
};
