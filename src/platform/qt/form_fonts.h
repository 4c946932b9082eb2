#pragma once

class QWidget;

// The forms were laid out for fonts given in points on a 96 dpi screen. This pins every
// font of the form and its children to the pixel height that point size had there, so the
// texts fit their places whatever the screen's dpi, and asks for a sans-serif substitute
// where the named family is missing.
void PinFormFonts(QWidget& form);
