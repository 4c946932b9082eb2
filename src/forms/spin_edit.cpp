#include "forms/spin_edit.h"

#include <QLineEdit>
#include <algorithm>

#include "tool/spin_edit_value.h"

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setValue(0);
}

int TSpinEdit::Value() const {
    return SpinEditValue(lineEdit()->text().toStdString(), min_, max_);
}

void TSpinEdit::setValue(int value) {
    lineEdit()->setText(QString::number(std::clamp(value, min_, max_)));
}

void TSpinEdit::stepBy(int steps) {
    setValue(Value() + steps);
    selectAll();
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    // Digits, blanks and signs may be typed in any order; what they mean is decided on reading.
    for (QChar c : input) {
        if ((c < u'0' || c > u'9') && c != u'-' && c != u'+' && c != u' ') {
            return QValidator::Invalid;
        }
    }
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    if (!isEnabled()) {
        return StepNone;
    }
    const int value = Value();
    StepEnabled enabled = StepNone;
    if (value < max_) {
        enabled |= StepUpEnabled;
    }
    if (value > min_) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    // What the user leaves behind is what will be saved ("--5" is the minimum).
    const QString shown = QString::number(Value());
    if (lineEdit()->text() != shown) {
        lineEdit()->setText(shown);
    }
    QAbstractSpinBox::focusOutEvent(event);
}
