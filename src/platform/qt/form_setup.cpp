#include "platform/qt/form_setup.h"

#include "platform/qt/window_decorations.h"

#include <QDialog>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>
#include <cmath>

namespace {

void PinFont(QWidget& widget) {
    QFont font = widget.font();
    const double points = font.pointSizeF();
    if (points > 0) {
        // Without the named family, Arial's metric twin keeps the texts within their places,
        // where a wider sans-serif would cut them off.
        font.setFamilies({font.family(), QStringLiteral("Liberation Sans")});
        font.setStyleHint(QFont::SansSerif);
        // Points on a 96 dpi screen.
        SetEmHeight(font, points * 96.0 / 72.0);
    }
    widget.setFont(font);
}

}  // namespace

void SetEmHeight(QFont& font, double em) {
    // A scalable font is sized by its em. The bitmap font has strikes of whole cell heights,
    // its em plus the leading above it: 13 pixels for an em of 11, 16 for 13, 20 for 16.
    font.setPixelSize(static_cast<int>(std::lround(em)));
    if (QFontInfo(font).family() == QStringLiteral("MS Sans Serif")) {
        font.setPixelSize(static_cast<int>(std::lround(em * 1.2)));
    }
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

void PinFormFonts(QWidget& form) {
    RegisterFormFonts();
    // Parents first: a child that only inherits its font then inherits the pinned one.
    PinFont(form);
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (child->testAttribute(Qt::WA_SetFont)) {
            PinFont(*child);
        }
    }
}

void FinishForm(QDialog& dialog) {
    PinFormFonts(dialog);
    dialog.setFixedSize(dialog.size());
    KeepOffTaskbar(dialog);
}
