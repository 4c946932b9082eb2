#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The windows a main window owns, such as the signal quality window: they leave the screen
// when the main window is minimised and come back when it is restored, so that none stays
// behind on its own. A dialog waiting for an answer stays where it is: hiding it would cancel
// it.
class OwnedWindows {
  public:
    explicit OwnedWindows(QWidget& owner) : owner_(owner) {}

    // Hides the owned windows that are shown and remembers them.
    void Hide();
    // Shows again those hidden by Hide, in the order they were shown.
    void ShowAgain();

  private:
    QWidget& owner_;
    QList<QPointer<QWidget>> hidden_;
};
