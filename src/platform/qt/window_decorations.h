#pragma once

class QWidget;

// Asks the window manager to give the window a title bar and a border but no border icons:
// no window menu, no minimise or maximise button. Qt's window flags cannot say that: for a
// title bar without buttons they only restrict what the window may do, and most window
// managers then draw every button all the same. So the window's Motif hints say it instead,
// each time before it is mapped. Once for each window. Nothing on a display that is not X11.
void AskForNoBorderIcons(QWidget& window);
// Says it again for a shown window whose flags changed: that writes the hints anew.
void RenewNoBorderIcons(QWidget& window);

// Asks the window manager to give the window no taskbar entry of its own, each time before it
// is mapped: it belongs to the main window. Being transient for the main window is not enough
// for every window manager. Once for each window; nothing on a display that is not X11.
void KeepOffTaskbar(QWidget& window);
