/*
 * Keeps a link label's appearance in step with the rules in UrlLabelLogic. Change copies the
 * widget's font and colour into the logic, lets the caller alter it, and Show writes the result
 * back to font, palette and tooltip. Hovering and the URL setters go through Change; a left click
 * composes the URL and passes it to Opener.
 */
#include "components/kelo_url_label.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QUrl>

namespace {

// Unpacks 0xRRGGBB: 0x0080FF gives red 0, green 128, blue 255.
QColor Rgb(uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

TKeloUrlLabel::TKeloUrlLabel(QWidget* parent) : QLabel(parent) {
    QFont look = font();
    look.setFamily(QFontDatabase::families().contains(QStringLiteral("Tahoma"))
                       ? QStringLiteral("Tahoma")
                       : QStringLiteral("Arial"));
    setFont(look);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    Opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    Show();
}

void TKeloUrlLabel::Change(const std::function<void(UrlLabelLogic&)>& change) {
    // The font may have been set directly (by a form, say); the rules start from what it is.
    const QFont f = font();
    const QColor c = palette().color(QPalette::WindowText);
    UrlFontLook& look = logic_.Font();
    // Packed in the order Rgb unpacks, so a colour the change leaves alone comes back with the
    // same red, green and blue.
    look.colour = (static_cast<uint32_t>(c.red()) << 16) | (static_cast<uint32_t>(c.green()) << 8) |
                  static_cast<uint32_t>(c.blue());
    look.bold = f.bold();
    look.italic = f.italic();
    look.underline = f.underline();
    look.strikeOut = f.strikeOut();
    change(logic_);
    Show();
}

void TKeloUrlLabel::SetShowHint(bool on) {
    showHint_ = on;
    Show();
}

void TKeloUrlLabel::SetURLText(const QString& url) {
    Change([&url](UrlLabelLogic& l) { l.SetURL(url.toStdString()); });
}

void TKeloUrlLabel::SetURLTypeIndex(int type) {
    // Checked before the cast, so a number outside the enum's range leaves the label unchanged.
    if (type >= utCustom && type <= utWais) {
        Change([type](UrlLabelLogic& l) { l.SetURLType(static_cast<TUrlType>(type)); });
    }
}

void TKeloUrlLabel::Show() {
    const UrlFontLook& look = logic_.Font();
    QFont f = font();
    f.setBold(look.bold);
    f.setItalic(look.italic);
    f.setUnderline(look.underline);
    f.setStrikeOut(look.strikeOut);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Rgb(look.colour));
    setPalette(p);
    setToolTip(showHint_ ? QString::fromStdString(logic_.Hint()) : QString());
}

void TKeloUrlLabel::OpenUrl(const std::string& text) {
    if (Opener) {
        Opener(QUrl(QString::fromStdString(text)));
    }
}

void TKeloUrlLabel::enterEvent(QEnterEvent* event) {
    // The hover look is applied first, so OnMouseEnter already finds the label in its new state.
    Change([](UrlLabelLogic& l) { l.MouseEnter(); });
    QLabel::enterEvent(event);
    if (OnMouseEnter) {
        OnMouseEnter(this);
    }
}

void TKeloUrlLabel::leaveEvent(QEvent* event) {
    Change([](UrlLabelLogic& l) { l.MouseLeave(); });
    QLabel::leaveEvent(event);
    if (OnMouseLeave) {
        OnMouseLeave(this);
    }
}

void TKeloUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Dragging off the label before letting go cancels the click, as the release then lies outside
    // its rectangle.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        OpenUrl(ComposeUrl());
    }
}
