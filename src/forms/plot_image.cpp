/*
 * Keeps a picture made at the first Surface() call in the control's size of that moment; a later
 * resize neither scales nor replaces it.
 */
#include "forms/plot_image.h"

#include <QPainter>

PlotImage::PlotImage(QWidget* parent) : QWidget(parent) {}

QImage& PlotImage::Surface() {
    if (surface_.isNull()) {
        surface_ = QImage(size(), QImage::Format_RGB32);
        surface_.fill(Qt::white);
    }
    return surface_;
}

void PlotImage::paintEvent(QPaintEvent* /*event*/) {
    if (surface_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}
