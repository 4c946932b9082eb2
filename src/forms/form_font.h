#pragma once

#include <QFont>
#include <QString>

// The font the forms ask for, at a height in pixels. Where the family is missing the
// substitute is still a sans-serif font of that size.
QFont FormFont(int pixelHeight, const QString& family = QStringLiteral("MS Sans Serif"));

// Makes the free "MS Sans Serif" and "Tahoma" of Debian's fonts-wine known to the program;
// that package puts them where the desktop's font list does not look. Missing files are
// skipped.
void RegisterFormFonts();
