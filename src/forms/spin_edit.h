#pragma once

#include <QAbstractSpinBox>
#include <cstdint>

// An edit field for a whole number with up and down arrows. Unlike QSpinBox it takes any
// typed digits, also beyond the range, and only the value read back is brought into range:
// a text that is no whole number counts as the minimum. Once focus leaves it, the field
// shows the value it stands for.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ Value WRITE setValue)

  public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    // The whole number the text shows, within the range.
    int Value() const;

    void setMinValue(int value) { min_ = value; }
    void setMaxValue(int value) { max_ = value; }
    // Shows the value brought into the range.
    void setValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

  protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int min_ = 0;
    int max_ = 100;
};
