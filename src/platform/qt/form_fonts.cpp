#include "platform/qt/form_fonts.h"

#include <QFont>
#include <QWidget>
#include <cmath>

namespace {

void PinFont(QWidget& widget) {
    QFont font = widget.font();
    if (font.pointSizeF() > 0) {
        font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0)));
    }
    font.setStyleHint(QFont::SansSerif);
    widget.setFont(font);
}

}  // namespace

void PinFormFonts(QWidget& form) {
    // Parents first: a child that only inherits its font then inherits the pinned one.
    PinFont(form);
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (child->testAttribute(Qt::WA_SetFont)) {
            PinFont(*child);
        }
    }
}
