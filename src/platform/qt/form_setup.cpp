#include "platform/qt/form_setup.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>
#include <cmath>

namespace {

// Debian's fonts-wine installs "MS Sans Serif" outside fontconfig's folders, and fontconfig
// rejects it anyway as a bitmap font, so the program adds it itself when it is there.
constexpr const char* kWineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

void AddWineSansSerif() {
    static const bool added = [] {
        return QFontDatabase::addApplicationFont(QString::fromLatin1(kWineSansSerif)) >= 0;
    }();
    (void)added;
}

void PinFont(QWidget& widget) {
    QFont font = widget.font();
    const double points = font.pointSizeF();
    if (points > 0) {
        // Without the named family, Arial's metric twin keeps the texts within their places,
        // where a wider sans-serif would cut them off.
        font.setFamilies({font.family(), QStringLiteral("Liberation Sans")});
        font.setStyleHint(QFont::SansSerif);
        // The bitmap font has strikes of whole cell heights (13 pixels for 8 points, 16 for
        // 10); a scalable substitute is sized by its em, as the points were on a 96 dpi screen.
        const double em = points * 96.0 / 72.0;
        font.setPixelSize(static_cast<int>(std::lround(em)));
        if (QFontInfo(font).family() == QStringLiteral("MS Sans Serif")) {
            font.setPixelSize(static_cast<int>(std::lround(em * 1.2)));
        }
    }
    widget.setFont(font);
}

}  // namespace

void PinFormFonts(QWidget& form) {
    AddWineSansSerif();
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
}
