#pragma once

#include <QDialog>
#include <memory>

#include "main/settings_dialogs.h"

namespace Ui {
class TCommFrmDCF;
}

// The interface dialog: serial port, input line and supply lines, or the game port, each
// panel with its wiring help.
class TCommFrmDCF : public QDialog, public TCommFrmDCFView {
  public:
    explicit TCommFrmDCF(QWidget* parent = nullptr);
    ~TCommFrmDCF() override;

    void SetInputIndex(int row) override;
    int InputIndex() const override;
    void SetJoyNrIndex(int row) override;
    int JoyNrIndex() const override;
    void ClearPorts() override;
    void AddPort(const std::string& row) override;
    void SetPortIndex(int row) override;
    int PortIndex() const override;
    void SetRts(bool ticked) override;
    bool Rts() const override;
    void SetDtr(bool ticked) override;
    bool Dtr() const override;
    void SetGameport(bool ticked) override;
    bool Gameport() const override;
    bool ShowModal() override { return exec() == QDialog::Accepted; }

    // Shows the panel of the chosen source.
    void CBGameportClick();

  private:
    std::unique_ptr<Ui::TCommFrmDCF> ui_;
};
