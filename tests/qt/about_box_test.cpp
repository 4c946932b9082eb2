/*
 * Checks the clickable URL label, the form font helper and the about box that uses both. Label
 * events are sent straight to the widget, so colour, font and listener effects can be read as soon
 * as the send returns. Opened addresses are caught by a replaceable opener, which keeps the tests
 * from starting a browser or mail program. The box is built with a guide path and an optional
 * project page, and its child labels are found by object name. The last test goes through the main
 * form's menu handler, where a queued callback has to press the button because the handler blocks
 * while the box is shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <utility>
#include <vector>

#include "components/kelo_url_label.h"
#include "forms/form_font.h"
#include "forms/info_form.h"
#include "forms/program_icon.h"
#include "main/fake_services.h"

namespace {

// Delivers one synthetic event synchronously. Each kind needs its matching Qt class: an enter
// handler receives a QEnterEvent with positions, while a leave event carries none. Other types are
// taken to be left-button mouse events, so pass only mouse types besides enter and leave.
void Send(QWidget& target, QEvent::Type type, QPointF at = {5, 5}) {
    if (type == QEvent::Enter) {
        QEnterEvent event(at, at, at);
        QApplication::sendEvent(&target, &event);
    } else if (type == QEvent::Leave) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&target, &event);
    } else {
        // The buttons argument is the state after the event. A release therefore reports no button
        // held, while a press reports the left one.
        QMouseEvent event(type, at, at, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }
}

// Reads the colour from the palette, so it sees only colours set there and not ones that come from
// a style sheet.
QColor TextColour(const QWidget& w) {
    return w.palette().color(QPalette::WindowText);
}

TEST(KeloUrlLabelTest, StartsNavyWithHandCursorAndTheHintWithoutTooltip) {
    TKeloUrlLabel label;
    EXPECT_EQ(TextColour(label), QColor(0, 0, 128));
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    // Without a type set, the bare host gets the http prefix. The hint exists at once, but it
    // reaches the tooltip only after SetShowHint(true).
    label.Change([](UrlLabelLogic& l) { l.SetURL("vardel.org"); });
    EXPECT_EQ(label.Logic().Hint(), "http://vardel.org");
    EXPECT_TRUE(label.toolTip().isEmpty());
    label.SetShowHint(true);
    EXPECT_EQ(label.toolTip(), QStringLiteral("http://vardel.org"));
}

// Bold serves as a marker here: hovering puts a whole new font on the label instead of just adding
// the underline, so bold is gone after the enter event and does not come back on leave.
TEST(KeloUrlLabelTest, HoverChangesTheFontAndTellsTheListeners) {
    TKeloUrlLabel label;
    QFont bold = label.font();
    bold.setBold(true);
    label.setFont(bold);
    label.Change([](UrlLabelLogic& l) { l.SetURL("vardel.org"); });
    EXPECT_TRUE(label.font().bold());  // a style set on the label stays until it is hovered
    std::vector<std::string> told;
    label.OnMouseEnter = [&](TKeloUrlLabel* sender) {
        EXPECT_EQ(sender, &label);
        EXPECT_TRUE(label.font().underline());  // changed before the listener hears of it
        told.push_back("enter");
    };
    label.OnMouseLeave = [&](TKeloUrlLabel*) { told.push_back("leave"); };

    Send(label, QEvent::Enter);
    EXPECT_EQ(TextColour(label), QColor(0, 0, 255));
    EXPECT_TRUE(label.font().underline());
    EXPECT_FALSE(label.font().bold());
    Send(label, QEvent::Leave);
    EXPECT_EQ(TextColour(label), QColor(0, 0, 128));
    EXPECT_FALSE(label.font().underline());
    EXPECT_FALSE(label.font().bold());
    // One vector for both listeners proves the order as well as the number of calls.
    EXPECT_EQ(told, (std::vector<std::string>{"enter", "leave"}));
}

TEST(KeloUrlLabelTest, ClickOpensTheComposedUrlAsOneArgument) {
    TKeloUrlLabel label;
    // The size is fixed because the position of the release decides whether it counts as a click:
    // x = 5 lies inside the 100 pixels, x = 150 outside.
    label.resize(100, 13);
    std::vector<QUrl> opened;
    label.Opener = [&](const QUrl& url) { opened.push_back(url); };
    label.Change([](UrlLabelLogic& l) {
        l.SetURLType(utMail);
        l.SetURL("uhr@vardel.org");
        l.SetMailSubject("Empfang");
        l.SetMailBody({"a b", "c;d"});
    });
    Send(label, QEvent::MouseButtonPress);
    Send(label, QEvent::MouseButtonRelease);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    // toString() gives the readable form, in which the blank in "a b" appears decoded while the
    // line breaks stay as %0D%0A. Each body line ends with such a break, the last one too. The
    // semicolon in "c;d" must not split the address.
    EXPECT_EQ(opened[0].toString().toStdString(),
              "mailto:uhr@vardel.org?Subject=Empfang&Body=a b%0D%0Ac;d%0D%0A");

    Send(label, QEvent::MouseButtonPress);
    Send(label, QEvent::MouseButtonRelease, {150, 5});  // released outside: no click
    EXPECT_EQ(opened.size(), 1u);
}

TEST(FormFontTest, GivesTheAskedEmInTheFamilyOrItsScalableStandIn) {
    // Registration comes first, since the family checks below depend on which fonts Qt can find.
    RegisterFormFonts();
    // "MS Sans Serif" shows an em of 11 in its 13-pixel strike; Qt reaches no taller strike,
    // so a taller em is drawn by Arial's metric twin at that size, not by a smaller strike or
    // the desktop's wider font.
    EXPECT_EQ(QFontInfo(FormFont(11)).family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(QFontMetrics(FormFont(11)).height(), 13);
    for (const int em : {13, 16}) {
        EXPECT_EQ(QFontInfo(FormFont(em)).family(), QStringLiteral("Liberation Sans")) << em;
        EXPECT_EQ(QFontInfo(FormFont(em)).pixelSize(), em) << em;
    }
    EXPECT_EQ(QFontInfo(FormFont(11, QStringLiteral("Tahoma"))).family(), QStringLiteral("Tahoma"));
    // An unknown family falls back to the scalable font even at an em of 11, where the default
    // family would have had its own strike.
    EXPECT_EQ(QFontInfo(FormFont(11, QStringLiteral("No Such Family"))).family(),
              QStringLiteral("Liberation Sans"));
}

// The blank and the '#' are deliberate: both have to be escaped in a URL, and an unescaped '#'
// would cut the path off and start a fragment.
const QString kGuide = QStringLiteral("/home/a b/#1/opt/vardel/README.md");

// The second notice line reads as one text: the lead-in, a blank, the link, the full stop, each
// as wide as its text, and all of it inside the box.
void ExpectOneLine(TFInfo& info) {
    // The parts are looked up by object name, so renaming a label in the form breaks this helper.
    // An ASSERT in it returns from the helper alone, which is why it is a void function.
    const auto* before = info.findChild<QLabel*>(QStringLiteral("Label11"));
    const auto* after = info.findChild<QLabel*>(QStringLiteral("Label6"));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    TKeloUrlLabel& link = info.Link();
    EXPECT_EQ(before->pos(), QPoint(16, 80));
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the first free
    // column. The blank is then measured in the lead-in's font, not the link's.
    EXPECT_EQ(link.pos(), QPoint(before->geometry().right() + 1 +
                                     before->fontMetrics().horizontalAdvance(QLatin1Char(' ')),
                                 80));
    EXPECT_EQ(link.size(), QSize(link.fontMetrics().horizontalAdvance(link.text()), 13));
    EXPECT_EQ(after->pos(), QPoint(link.geometry().right() + 1, 80));
    EXPECT_EQ(after->text(), QStringLiteral("."));
    // The box is 322 wide and keeps the left margin of 16 on the right as well, so the full stop
    // may reach x = 306 at most.
    EXPECT_LE(after->geometry().right(), 322 - 16);
}

TEST(AboutBoxTest, LayoutTextsAndLink) {
    TFInfo info(nullptr, {kGuide, {}});
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Info Vardel Software"));
    EXPECT_EQ(info.size(), QSize(322, 250));
    // Equal minimum and maximum sizes mean that the user cannot resize the box.
    EXPECT_EQ(info.minimumSize(), info.maximumSize());
    EXPECT_FALSE(info.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(info.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

    const auto* title = info.findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Vardel Software Version 1.6"));
    // The title starts at x = 48, just where the 32-pixel icon placed at x = 16 ends.
    EXPECT_EQ(title->geometry(), QRect(48, 9, 249, 20));
    const auto* maker = info.findChild<QLabel*>(QStringLiteral("Label9"));
    ASSERT_NE(maker, nullptr);
    // The ems of the form, 16 and 13 pixels, as FormFont gives them.
    EXPECT_EQ(QFontInfo(title->font()).pixelSize(), 16);
    EXPECT_EQ(QFontInfo(maker->font()).pixelSize(), 13);
    EXPECT_EQ(title->font(), FormFont(16));
    EXPECT_EQ(maker->font(), FormFont(13));
    EXPECT_EQ(info.font(), FormFont(11));

    const auto* icon = info.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->geometry(), QRect(16, 16, 32, 32));
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    // The very picture the notification area and the window show.
    QImage tray;
    ASSERT_TRUE(tray.loadFromData(ProgramIconPng()));
    // Both images are brought to one pixel format first, so that the comparison is about the
    // picture and not about how each one is stored.
    EXPECT_EQ(icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              tray.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const auto* ok = info.findChild<QPushButton*>(QStringLiteral("BOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(184, 216, 75, 25));
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));

    // Without a project page the link opens the guide beside the program as a file; no
    // character of its path is taken for part of an address.
    TKeloUrlLabel& link = info.Link();
    ExpectOneLine(info);
    EXPECT_EQ(link.Logic().URLType(), utCustom);
    EXPECT_EQ(link.text(), QStringLiteral("README.md"));
    EXPECT_EQ(link.ComposeUrl(), "file:///home/a%20b/%231/opt/vardel/README.md");
    // The way back must give the very path that went in: %20 turns into the blank again and %23
    // into '#'.
    EXPECT_EQ(QUrl(QString::fromStdString(link.ComposeUrl())).toLocalFile(), kGuide);
    EXPECT_EQ(link.Logic().Hint(), link.ComposeUrl());
    EXPECT_EQ(link.font().pixelSize(), 11);
    EXPECT_EQ(TextColour(link), QColor(0, 0, 128));

    // The licence, in the box's own words, above the disclaimer.
    EXPECT_EQ(info.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Lizenz: GNU GPL, Version 3 oder neuer. Benutzung auf"));
    // These have sizes of their own and are left out of the text-width check below; the link's
    // width is checked in ExpectOneLine.
    const QStringList fixedSize{"Image1", "Label4", "Label9", "KeloUrlLabel1"};
    for (const QLabel* label : info.findChildren<QLabel*>()) {
        const std::string name = label->objectName().toStdString();
        EXPECT_LE(label->geometry().right(), 322) << name;
        if (!fixedSize.contains(label->objectName())) {
            EXPECT_EQ(label->width(), label->sizeHint().width()) << name;  // as wide as its text
            EXPECT_EQ(label->height(), 13) << name;
        }
    }
}

// The address is too long for its place on the line. Only the caption may be shortened; the URL
// that gets opened must remain complete.
TEST(AboutBoxTest, AProjectPageOfTheBuildIsLinkedAsItIsAndItsCaptionFitsTheLine) {
    const QString page =
        QStringLiteral("https://example.org/projects/vardel/radio-clock/current-release/");
    TFInfo info(nullptr, {kGuide, page});
    TKeloUrlLabel& link = info.Link();
    EXPECT_EQ(link.ComposeUrl(), page.toStdString());
    ExpectOneLine(info);
    EXPECT_LE(link.width(), 151);  // shortened to the room the form gives it
    EXPECT_TRUE(link.text().startsWith(QStringLiteral("https://"))) << link.text().toStdString();
    EXPECT_EQ(info.findChild<QLabel*>(QStringLiteral("Label11"))->text(),
              QStringLiteral("im Internet unter"));
}

TEST(AboutBoxTest, MenuShowsItModallyAndOkClosesAndFreesIt) {
    // The order of declaration matters: the form uses the factory and the factory uses the main
    // widget, so they are destroyed in the reverse order.
    FakeServices services;
    QWidget main;
    QtInfoFormFactory factory(main, {kGuide, {}});
    TMainForm form(services.Services({.infoForms = &factory}));
    bool wasModal = false;
    // Must be queued before MenInfoClick, which does not return until the box is closed. The box's
    // own event loop then runs the callback, and the click on Ok ends that loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        wasModal = box->isModal() && box->parentWidget() == &main;
        box->findChild<QPushButton*>(QStringLiteral("BOk"))->click();
    });
    form.MenInfoClick();
    // The flag is set only inside the callback, so this also fails if the callback never got as
    // far as finding a box.
    EXPECT_TRUE(wasModal);
    // The box is a child of the main widget and would otherwise live as long as it does. Finding
    // no dialog here shows it was already deleted when the handler returned.
    EXPECT_TRUE(main.findChildren<QDialog*>().isEmpty());
}

}  // namespace
