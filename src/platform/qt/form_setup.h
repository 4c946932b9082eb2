#pragma once

#include <Qt>

class QDialog;
class QFont;
class QWidget;

// A dialog border: a title bar with only the close button.
inline constexpr Qt::WindowFlags kDialogBorder =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Makes the free "MS Sans Serif" and "Tahoma" of Debian's fonts-wine known to the program:
// that package puts them outside fontconfig's folders, and fontconfig rejects them anyway as
// bitmap fonts. Missing files are skipped.
void RegisterFormFonts();

// The forms were laid out for fonts given in points on a 96 dpi screen. This pins every
// font of the form and its children to the pixel height that point size had there, so the
// texts fit their places whatever the screen's dpi, and asks for a sans-serif substitute
// where the named family is missing.
void PinFormFonts(QWidget& form);

// Sizes the font so that its em, the height a form gives as a negative font height, is `em`
// pixels.
void SetEmHeight(QFont& font, double em);

// Finishes a dialog built from its form: pinned fonts and the form's size, fixed, and no taskbar
// entry of its own.
void FinishForm(QDialog& dialog);
