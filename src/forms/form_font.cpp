#include "forms/form_font.h"

#include <QFontDatabase>
#include <QFontMetrics>

QFont FormFont(int pixelHeight, const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    // A bitmap font that has no strike this tall would show the text at a smaller one; the
    // desktop's scalable sans-serif keeps the asked size then.
    if (QFontMetrics(font).height() < pixelHeight) {
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
    return font;
}
