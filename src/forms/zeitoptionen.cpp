/*
 * Carries the options between a ZeitoptionenValues and the dialog's widgets. The number fields
 * bring a value into their own range both when set and when read, so Values() can differ from what
 * SetValues() was given. The CBSetzen box also switches the SEMaxDiff field and the colour of its
 * label.
 */
#include "forms/zeitoptionen.h"

#include <QApplication>

#include "platform/qt/form_setup.h"
#include "ui_zeitoptionen.h"

TFZeitoptionen::TFZeitoptionen(QWidget* parent)
    : QDialog(parent, kDialogBorder), ui_(std::make_unique<Ui::TFZeitoptionen>()) {
    ui_->setupUi(this);
    FinishForm(*this);
    connect(ui_->CBSetzen, &QCheckBox::toggled, this, [this] { CBSetzenClick(); });
    CBSetzenClick();
    ui_->CBSetzen->setFocus();  // first in the tab order
}

TFZeitoptionen::~TFZeitoptionen() = default;

void TFZeitoptionen::SetValues(const ZeitoptionenValues& values) {
    ui_->SEWZ->setValue(values.winterOffset);
    ui_->SESZ->setValue(values.summerOffset);
    ui_->SEMaxDiff->setValue(values.maxDiff);
    ui_->CBSetzen->setChecked(values.setClock);
    ui_->CBTaskleiste->setChecked(values.startInTray);
    ui_->CBStayOnTop->setChecked(values.stayOnTop);
    ui_->CBnur_DCFZeit->setChecked(values.dcfTimeOnly);
}

ZeitoptionenValues TFZeitoptionen::Values() const {
    // Filled by position: the order must stay that of the struct's members, summer offset before
    // winter, although SetValues() writes winter first. Swapped offsets would still compile.
    return {ui_->SESZ->Value(),
            ui_->SEWZ->Value(),
            ui_->SEMaxDiff->Value(),
            ui_->CBSetzen->isChecked(),
            ui_->CBTaskleiste->isChecked(),
            ui_->CBStayOnTop->isChecked(),
            ui_->CBnur_DCFZeit->isChecked()};
}

void TFZeitoptionen::CBSetzenClick() {
    ui_->SEMaxDiff->setEnabled(ui_->CBSetzen->isChecked());
    // The label is not disabled itself; it borrows the disabled text colour of the application's
    // palette.
    const QPalette system = QApplication::palette();
    QPalette palette = ui_->Label3->palette();
    palette.setColor(QPalette::WindowText,
                     ui_->SEMaxDiff->isEnabled()
                         ? system.color(QPalette::Active, QPalette::WindowText)
                         : system.color(QPalette::Disabled, QPalette::WindowText));
    ui_->Label3->setPalette(palette);
}
