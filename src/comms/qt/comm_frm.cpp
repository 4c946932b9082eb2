/*
 * Puts the settings dialog's numbered-list interface onto a Qt form. Box maps a number from 1 to 6
 * to its combo box, and the methods that fill, read and select go through it; for any other number
 * they do nothing, or report -1.
 */
#include "comms/qt/comm_frm.h"

#include <array>

#include "comms/qt/qt_comm_form_factory.h"
#include "ui_comm_frm.h"

#include "platform/qt/form_setup.h"

TCommFrm::TCommFrm(QWidget* parent)
    : QDialog(parent, kDialogBorder), ui_(std::make_unique<Ui::TCommFrm>()) {
    ui_->setupUi(this);
    FinishForm(*this);
}

// Defined here because destroying ui_ needs the complete Ui::TCommFrm, which the header only
// declares.
TCommFrm::~TCommFrm() = default;

QComboBox* TCommFrm::Box(int comboBox) const {
    const std::array<QComboBox*, 6> boxes{ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3,
                                          ui_->ComboBox4, ui_->ComboBox5, ui_->ComboBox6};
    if (comboBox < 1 || comboBox > 6) {
        return nullptr;
    }
    return boxes[static_cast<size_t>(comboBox - 1)];
}

void TCommFrm::ClearItems(int comboBox) {
    if (QComboBox* box = Box(comboBox)) {
        box->clear();
    }
}

void TCommFrm::AddItem(int comboBox, const std::string& text) {
    if (QComboBox* box = Box(comboBox)) {
        box->addItem(QString::fromStdString(text));
    }
}

int TCommFrm::ItemIndex(int comboBox) const {
    const QComboBox* box = Box(comboBox);
    return box != nullptr ? box->currentIndex() : -1;
}

void TCommFrm::SetItemIndex(int comboBox, int index) {
    if (QComboBox* box = Box(comboBox)) {
        // Qt takes -1 as no selection, so in a list of three items index 3 clears the selection
        // instead of leaving the previous one.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    }
}

std::unique_ptr<TCommFrmView> QtCommFormFactory::CreateCommForm() {
    return std::make_unique<TCommFrm>(parent_);
}
