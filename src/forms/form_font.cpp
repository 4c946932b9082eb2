#include "forms/form_font.h"

#include <QFontInfo>

QFont FormFont(int pixelHeight, const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    SetEmHeight(font, pixelHeight);
    // Qt reaches only the smallest strike of the bitmap "MS Sans Serif"; at a taller em, as
    // where the family is missing, Arial's metric twin stands in at the asked size, as the
    // scalable twin of that family does on the system the forms were made for.
    if (!QFontInfo(font).exactMatch()) {
        font.setFamily(QStringLiteral("Liberation Sans"));
        font.setPixelSize(pixelHeight);
    }
    return font;
}
