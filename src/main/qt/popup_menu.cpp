#include "main/qt/popup_menu.h"

void QtMenuItem::SetCaption(const std::string& text) {
    action_.setText(QString::fromStdString(text));
}

void QtMenuItem::SetHint(const std::string& text) {
    // Without a hint of its own an action shows its caption as the tooltip.
    hint_ = text;
    action_.setToolTip(QString::fromStdString(text));
}

TPopupMenu1::TPopupMenu1(QWidget* parent)
    : QMenu(parent),
      MenZeit(AddItem("&Optionen", &TPopupMenu1::OnZeitClick)),
      MenSchnittstelle(AddItem("&Schnittstelle", &TPopupMenu1::OnSchnittstelleClick)),
      MQuality(AddItem("&Qualität", &TPopupMenu1::OnQualityClick)),
      MenInfo(AddItem("&Info", &TPopupMenu1::OnInfoClick)),
      N1(*addSeparator()),
      MenTaskleiste(AddItem("in &Taskleiste", &TPopupMenu1::OnTaskleisteClick)),
      MenBeenden(AddItem("Programm &Beenden", &TPopupMenu1::OnBeendenClick)),
      taskleisteItem_(MenTaskleiste) {
    setObjectName(QStringLiteral("PopupMenu1"));
    MenZeit.setObjectName(QStringLiteral("MenZeit"));
    MenSchnittstelle.setObjectName(QStringLiteral("MenSchnittstelle"));
    MQuality.setObjectName(QStringLiteral("MQuality"));
    MenInfo.setObjectName(QStringLiteral("MenInfo"));
    N1.setObjectName(QStringLiteral("N1"));
    MenTaskleiste.setObjectName(QStringLiteral("MenTaskleiste"));
    MenBeenden.setObjectName(QStringLiteral("MenBeenden"));
    setToolTipsVisible(true);  // only items with a hint of their own have one
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (OnPopup) {
            OnPopup();
        }
    });
}

QAction& TPopupMenu1::AddItem(const char* caption, std::function<void()> TPopupMenu1::*handler) {
    QAction* action = addAction(QString::fromUtf8(caption));
    // The handler is looked up when the item is chosen, so it may be assigned at any time.
    connect(action, &QAction::triggered, this, [this, handler] {
        if (this->*handler) {
            (this->*handler)();
        }
    });
    return *action;
}
