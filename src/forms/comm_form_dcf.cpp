/*
 * Moves the interface settings between a caller and the dialog's widgets, which are the only place
 * the values are kept. Lists are addressed by zero-based row, so a port's index is its place in
 * the order of the AddPort calls since ClearPorts. The game port box decides which of the two
 * panels shows.
 */
#include "forms/comm_form_dcf.h"

#include "platform/qt/form_setup.h"
#include "ui_comm_form_dcf.h"

namespace {

// The row a box that takes typed text stands for: the row its text names, ignoring case;
// -1 when the text names none.
int NamedRow(const QComboBox& box) {
    // Looks the text up instead of asking currentIndex(), which can still point at the row last
    // picked after other text is typed.
    return box.findText(box.currentText(), Qt::MatchFixedString);
}

}  // namespace

TCommFrmDCF::TCommFrmDCF(QWidget* parent)
    : QDialog(parent, kDialogBorder), ui_(std::make_unique<Ui::TCommFrmDCF>()) {
    ui_->setupUi(this);
    FinishForm(*this);
    connect(ui_->CBGameport, &QCheckBox::toggled, this, [this] { CBGameportClick(); });
    // The toggled signal comes only when the state changes, so this call matches the panels to the
    // box's initial state.
    CBGameportClick();
    ui_->Button1->setFocus();  // first in the tab order
}

// Defined here, where Ui::TCommFrmDCF is complete, as unique_ptr needs to delete it.
TCommFrmDCF::~TCommFrmDCF() = default;

void TCommFrmDCF::SetInputIndex(int row) {
    ui_->CBInput->setCurrentIndex(row);
}

void TCommFrmDCF::SetJoyNrIndex(int row) {
    ui_->CBJoyNr->setCurrentIndex(row);
}

void TCommFrmDCF::ClearPorts() {
    ui_->CBSchnittstelle->clear();
}

void TCommFrmDCF::SetPortIndex(int row) {
    ui_->CBSchnittstelle->setCurrentIndex(row);
}

int TCommFrmDCF::PortIndex() const {
    return ui_->CBSchnittstelle->currentIndex();
}

void TCommFrmDCF::SetRts(bool ticked) {
    ui_->CBRTS->setChecked(ticked);
}

bool TCommFrmDCF::Rts() const {
    return ui_->CBRTS->isChecked();
}

void TCommFrmDCF::SetDtr(bool ticked) {
    ui_->CBDTR->setChecked(ticked);
}

bool TCommFrmDCF::Dtr() const {
    return ui_->CBDTR->isChecked();
}

void TCommFrmDCF::SetGameport(bool ticked) {
    ui_->CBGameport->setChecked(ticked);
}

bool TCommFrmDCF::Gameport() const {
    return ui_->CBGameport->isChecked();
}

int TCommFrmDCF::InputIndex() const {
    return NamedRow(*ui_->CBInput);
}

int TCommFrmDCF::JoyNrIndex() const {
    return NamedRow(*ui_->CBJoyNr);
}

void TCommFrmDCF::AddPort(const std::string& row) {
    ui_->CBSchnittstelle->addItem(QString::fromStdString(row));
}

void TCommFrmDCF::CBGameportClick() {
    ui_->PanelSerial->setVisible(!ui_->CBGameport->isChecked());
    ui_->PanelGameport->setVisible(ui_->CBGameport->isChecked());
}
