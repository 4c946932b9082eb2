/*
 * Checks the main window's context menu: its captions and order, how it is opened, and how its
 * items reach their handlers. The tests work on a real window and trigger the actions directly,
 * without a running event loop. Captions carry '&' marks for the keyboard shortcuts, so these are
 * part of the expected texts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QStringList>

#include "main/qt/main_window.h"

namespace {

// Separators have no caption of their own and are listed as "-", which lets one comparison cover
// their position too.
QStringList Captions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return captions;
}

TEST(PopupMenu1Test, SevenItemsInOrder) {
    TMainWindow window;
    EXPECT_EQ(Captions(window.PopupMenu1()),
              QStringList({"&Optionen", "&Schnittstelle", QString::fromUtf8("&Qualität"), "&Info",
                           "-", "in &Taskleiste", "Programm &Beenden"}));
}

TEST(PopupMenu1Test, RightButtonAnywhereInTheWindowOpensIt) {
    TMainWindow window;
    window.show();
    // On the time line: the label passes the event on to the window.
    QWidget* label = window.childAt(20, 8);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label, &window);
    // The first point is in the label's own coordinates and the second is the same spot on the
    // screen, so both have to be derived from the label.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(12, 6),
                            label->mapToGlobal(QPoint(12, 6)));
    QApplication::sendEvent(label, &event);
    // The menu is already visible when the send returns, so opening it does not block the caller.
    EXPECT_TRUE(window.PopupMenu1().isVisible());
    window.PopupMenu1().close();
}

TEST(PopupMenu1Test, EachItemRaisesItsOwnHandler) {
    TMainWindow window;
    TPopupMenu1& menu = window.PopupMenu1();
    QStringList raised;
    menu.OnZeitClick = [&] { raised << "Zeit"; };
    menu.OnSchnittstelleClick = [&] { raised << "Schnittstelle"; };
    menu.OnQualityClick = [&] { raised << "Quality"; };
    menu.OnInfoClick = [&] { raised << "Info"; };
    menu.OnTaskleisteClick = [&] { raised << "Taskleiste"; };
    menu.OnBeendenClick = [&] { raised << "Beenden"; };
    // The separator is triggered along with the others but raises nothing, so seven actions give
    // six entries.
    for (QAction* action : menu.actions()) {
        action->trigger();
    }
    EXPECT_EQ(raised,
              QStringList({"Zeit", "Schnittstelle", "Quality", "Info", "Taskleiste", "Beenden"}));
}

TEST(PopupMenu1Test, AnItemWithoutHandlerDoesNothing) {
    TMainWindow window;
    window.PopupMenu1().MQuality.trigger();  // no handler connected: must not throw or crash
    SUCCEED();
}

TEST(PopupMenu1Test, TaskleisteCaptionIsSetOnTheSharedItem) {
    TMainWindow window;
    MenuItem& item = window.PopupMenu1().TaskleisteItem();
    // The change is made through the MenuItem interface and read back from the Qt action, which
    // shows that both are one item.
    item.SetCaption("&Wiederherstellen");
    EXPECT_EQ(window.PopupMenu1().MenTaskleiste.text(), QStringLiteral("&Wiederherstellen"));
    EXPECT_EQ(item.Caption(), "&Wiederherstellen");
}

TEST(PopupMenu1Test, BeendenThroughTheWindowClosesIt) {
    TMainWindow window;
    window.show();
    // Going through the Window interface makes this the call that the program logic uses, not
    // QWidget's close().
    Window& logicView = window;
    logicView.Close();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
