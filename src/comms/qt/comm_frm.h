#pragma once

#include <QDialog>
#include <memory>

#include "comms/comm_form.h"

class QComboBox;
namespace Ui {
class TCommFrm;
}

// The port component's settings dialog: port, speed, stop bits, data bits, parity and flow
// control, each a list to choose from.
class TCommFrm : public QDialog, public TCommFrmView {
  public:
    explicit TCommFrm(QWidget* parent = nullptr);
    ~TCommFrm() override;

    void ClearItems(int comboBox) override;
    void AddItem(int comboBox, const std::string& text) override;
    int ItemIndex(int comboBox) const override;
    void SetItemIndex(int comboBox, int index) override;
    bool ShowModal() override { return exec() == QDialog::Accepted; }

  private:
    // ComboBox1 to ComboBox6; nullptr for any other number.
    QComboBox* Box(int comboBox) const;

    std::unique_ptr<Ui::TCommFrm> ui_;
};
