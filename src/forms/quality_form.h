#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "main/interval_plot.h"
#include "main/quality_window.h"

namespace Ui {
class TFQuality;
}
class QImage;

// The signal quality window: plots the length of every interval in the column of its second
// while it is shown; hidden, it draws nothing. Only its "Ok" button hides it.
class TFQuality : public QWidget, public IntervalPlot, public QualityWindow {
  public:
    // Centred on `mainWindow` whenever it is opened.
    explicit TFQuality(QWidget* mainWindow = nullptr);
    ~TFQuality() override;

    void PlotInterval(int32_t milliseconds, int32_t second) override;
    void SetLastX(int32_t x) override { FLastX = x; }
    void ShowWindow() override;

    // The plotted picture; null until the first plot.
    const QImage& Picture() const;

    int32_t FLastX = 0;

  private:
    void FormCreate();
    void BOkClick();

    std::unique_ptr<Ui::TFQuality> ui_;
};
