#include "forms/quality_form.h"

#include <QPainter>

#include "forms/form_font.h"
#include "main/quality_plot.h"
#include "platform/qt/window_decorations.h"
#include "ui_quality_form.h"

namespace {

QColor ColourOf(PlotColour colour) {
    switch (colour) {
        case PlotColour::kBlack:
            return Qt::black;
        case PlotColour::kRed:
            return QColor(255, 0, 0);
        case PlotColour::kWhite:
            break;
    }
    return Qt::white;
}

}  // namespace

TFQuality::TFQuality(QWidget* mainWindow)
    // A window of the main window's, as a dialog is: it gets no taskbar entry of its own.
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TFQuality>()) {
    ui_->setupUi(this);
    setFont(FormFont(11));
    setFixedSize(size());
    AskForNoBorderIcons(*this);
    KeepOffTaskbar(*this);
    connect(ui_->BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    FormCreate();
}

TFQuality::~TFQuality() = default;

void TFQuality::FormCreate() {
    FLastX = kPlotNoColumn;
}

void TFQuality::BOkClick() {
    hide();
}

void TFQuality::ShowWindow() {
    if (isVisible()) {
        return;
    }
    if (const QWidget* main = parentWidget(); main != nullptr) {
        // Outer frames centred on each other; ours is not known before it is shown, but
        // carries the same decoration as the main window's.
        const QSize frame = size() + main->frameGeometry().size() - main->geometry().size();
        const QPoint centre = main->frameGeometry().center();
        move(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2);
    }
    show();
}

void TFQuality::PlotInterval(int32_t milliseconds, int32_t second) {
    if (!isVisible()) {
        return;
    }
    const PlotStep step = PlanInterval(milliseconds, second, FLastX);
    {
        QPainter painter(&ui_->Image1->Surface());
        for (const PlotFill& fill : step.fills) {
            painter.fillRect(
                QRect(QPoint(fill.left, fill.top), QPoint(fill.right - 1, fill.bottom - 1)),
                ColourOf(fill.colour));
        }
    }
    FLastX = step.lastX;
    ui_->Image1->update();
}

const QImage& TFQuality::Picture() const {
    return ui_->Image1->Picture();
}
