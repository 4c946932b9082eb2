#include "forms/form_font.h"

#include <QFile>
#include <QFontDatabase>

QFont FormFont(int pixelHeight, const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

void RegisterFormFonts() {
    static const bool once = [] {
        for (const char* file :
             {"/usr/share/wine/fonts/ms_sans_serif.ttf", "/usr/share/wine/fonts/tahoma.ttf",
              "/usr/share/wine/fonts/tahomabd.ttf"}) {
            const QString path = QString::fromLatin1(file);
            if (QFile::exists(path)) {
                QFontDatabase::addApplicationFont(path);
            }
        }
        return true;
    }();
    (void)once;
}
