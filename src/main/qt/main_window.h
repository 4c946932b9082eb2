#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include "main/qt/popup_menu.h"
#include "platform/window.h"

// A label of a Qt window as the program logic sees it.
class QtLabel : public Label {
  public:
    QtLabel(QLabel& label, bool autoSize) : label_(label), autoSize_(autoSize) {}
    void SetCaption(const std::string& text) override;
    std::string Caption() const override { return label_.text().toStdString(); }

  private:
    QLabel& label_;
    bool autoSize_;
};

// The main window: a tiny fixed frame without border icons that shows two lines of text.
class TMainWindow : public QWidget, public Window {
  public:
    explicit TMainWindow(QWidget* parent = nullptr);

    Label& TimeLabel() { return timeLabel_; }
    Label& DateLabel() { return dateLabel_; }

    // Window.
    void Invalidate() override { update(); }
    bool GetPlacement(WindowPlacement& placement) override;
    void SetPlacement(const WindowPlacement& placement) override;
    void SetStayOnTop(bool onTop) override;
    void Close() override { close(); }

    // The window's popup menu, also shown by the tray icon.
    TPopupMenu1& PopupMenu1() { return popupMenu1_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QFrame panel1_;
    QLabel lTime_;
    QLabel lDate_;
    QtLabel timeLabel_{lTime_, false};
    QtLabel dateLabel_{lDate_, true};
    TPopupMenu1 popupMenu1_{this};
    bool shownOnce_ = false;
};
