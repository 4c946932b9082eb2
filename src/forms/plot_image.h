#pragma once

#include <QImage>
#include <QWidget>

// An image control: shows nothing, so that its parent shows through, until it is first given
// a drawing surface; from then on shows that surface, which outlives hiding and showing.
class PlotImage : public QWidget {
  public:
    explicit PlotImage(QWidget* parent = nullptr);

    bool HasPicture() const { return !surface_.isNull(); }
    // The drawing surface, the control's own size, made white when first asked for.
    QImage& Surface();
    const QImage& Picture() const { return surface_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage surface_;
};
