#include "main/qt/main_window.h"

#include <QContextMenuEvent>
#include <QWindow>

#include "platform/qt/window_decorations.h"

namespace {

constexpr int kClientWidth = 122;
constexpr int kClientHeight = 33;

QFont TimeFont() {
    // Courier New, or its metric twin; the lines must stay monospaced.
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    return font;
}

}  // namespace

void QtLabel::SetCaption(const std::string& text) {
    label_.setText(QString::fromStdString(text));
    if (autoSize_) {
        label_.resize(label_.sizeHint().width(), label_.height());
    }
}

TMainWindow::TMainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      panel1_(this),
      lTime_(&panel1_),
      lDate_(&panel1_) {
    setWindowTitle(QStringLiteral("Vardel Uhr"));
    AskForNoBorderIcons(*this);
    QFont formFont("MS Sans Serif");
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(11);
    setFont(formFont);
    setFixedSize(kClientWidth, kClientHeight);
    move(241, 290);

    panel1_.setGeometry(0, 0, 121, 33);
    panel1_.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel1_.setLineWidth(1);

    for (QLabel* label : {&lTime_, &lDate_}) {
        label->setFont(TimeFont());
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    lTime_.setGeometry(8, 2, 104, 16);
    lDate_.setGeometry(8, 16, 104, 16);
    lTime_.setText(QStringLiteral("00:00:00"));
    dateLabel_.SetCaption("-- 00.00.0000");
}

bool TMainWindow::GetPlacement(WindowPlacement& placement) {
    // The normal position, also while the window is minimised or hidden in the notification
    // area (then it still counts as normal: only the program is minimised). Like move(), it
    // includes the frame; until the window is first shown, the position it was moved to does.
    const QPoint frame = shownOnce_ ? geometry().topLeft() - pos() : QPoint();
    const QPoint normal = (isMinimized() ? normalGeometry() : geometry()).topLeft() - frame;
    placement.left = normal.x();
    placement.top = normal.y();
    placement.normal = !windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen);
    return true;
}

void TMainWindow::SetPlacement(const WindowPlacement& placement) {
    move(placement.left, placement.top);
    show();
}

void TMainWindow::SetStayOnTop(bool onTop) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (QWindow* native = windowHandle(); native != nullptr) {
        // Told to the window as it stands. Changing the widget's flags would destroy and
        // recreate it hidden, which undoes a restore that is under way: without a window
        // manager the window then stays away until the next click.
        overrideWindowFlags(flags);
        native->setFlags(flags);
        RenewNoBorderIcons(*this);  // the new flags wrote the decorations anew
    } else {
        setWindowFlags(flags);
    }
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void TMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shownOnce_ = true;
}

void TMainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The labels pass the right mouse button on, so the menu opens anywhere in the window.
    popupMenu1_.popup(event->globalPos());
}
