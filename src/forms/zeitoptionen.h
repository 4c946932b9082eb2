#pragma once

#include <QDialog>
#include <memory>

#include "main/settings_dialogs.h"

namespace Ui {
class TFZeitoptionen;
}

// The options dialog: hour offsets, clock-setting threshold and the window settings.
class TFZeitoptionen : public QDialog, public TFZeitoptionenView {
  public:
    explicit TFZeitoptionen(QWidget* parent = nullptr);
    ~TFZeitoptionen() override;

    void SetValues(const ZeitoptionenValues& values) override;
    ZeitoptionenValues Values() const override;
    bool ShowModal() override { return exec() == QDialog::Accepted; }

    // The threshold only matters while the clock is set; its unit label greys with it.
    void CBSetzenClick();

  private:
    std::unique_ptr<Ui::TFZeitoptionen> ui_;
};
