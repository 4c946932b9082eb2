#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <cstdlib>
#include <functional>

// Runs `user` on the modal dialog once its own event loop runs, as a user would act on it;
// `user` ends by closing the dialog.
inline void WhenModalShown(std::function<void(QDialog&)> user) {
    QTimer::singleShot(0, [user] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal dialog is shown";
        user(*dialog);
    });
}

// The named control of a dialog; fails the test when the form has none of that name and kind.
template <typename T>
T& Control(QWidget& form, const char* name) {
    T* control = form.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        // Nothing sensible can follow inside the dialog's event loop.
        ADD_FAILURE() << "the form has no control " << name;
        std::abort();
    }
    return *control;
}

// Key presses as the keyboard would send them to `widget`.
inline void Press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

// Selects all text of the field and types `text` over it (an empty text empties the field).
inline void TypeOver(QWidget& field, const QString& text) {
    field.setFocus();
    Press(field, Qt::Key_A, Qt::ControlModifier);
    Press(field, Qt::Key_Backspace);
    for (QChar c : text) {
        Press(field, c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : 0, Qt::NoModifier,
              QString(c));
    }
}
