/*
 * Checks what the spin edit makes of typed text once focus leaves it. Each case sets a range,
 * types over the content, sends a focus-out event and compares the shown text with the expected
 * one and with Value().
 */
#include "forms/spin_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include "qt/modal_dialog.h"

namespace {

struct LeaveCase {
    const char* name;
    int min, max;
    const char* typed;
    const char* shown;  // once focus has left
};

class SpinEditLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(SpinEditLeaveTest, LeavingShowsTheValueThatCounts) {
    const LeaveCase& c = GetParam();
    TSpinEdit spin;
    spin.setMinValue(c.min);
    spin.setMaxValue(c.max);
    TypeOver(spin, QString::fromLatin1(c.typed));
    QLineEdit& text = *spin.findChild<QLineEdit*>();
    // While focus is still inside, the text must stand as typed, even outside the range;
    // correction belongs to leaving.
    ASSERT_EQ(text.text(), QString::fromLatin1(c.typed));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent straight to the widget and handled before sendEvent returns, so no real
    // focus change is needed.
    QApplication::sendEvent(&spin, &leave);
    EXPECT_EQ(text.text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(QString::number(spin.Value()), text.text());
}

// Text that gives no number falls back to the minimum, not to zero: "--5" shows 0 in 0 to 3600 but
// -24 in -24 to 24. A number beyond the range goes to the nearer limit, and blanks, a plus sign
// and leading zeros disappear.
INSTANTIATE_TEST_SUITE_P(Texts, SpinEditLeaveTest,
                         ::testing::Values(LeaveCase{"DoubleMinus", 0, 3600, "--5", "0"},
                                           LeaveCase{"DoubleMinusWithNegativeRange", -24, 24, "--5",
                                                     "-24"},
                                           LeaveCase{"Emptied", -24, 24, "", "-24"},
                                           LeaveCase{"BeyondTheRange", 0, 3600, "99999", "3600"},
                                           LeaveCase{"Blanks", -24, 24, " 7 ", "7"},
                                           LeaveCase{"PlusSign", -24, 24, "+3", "3"},
                                           LeaveCase{"LeadingZeros", 0, 3600, "007", "7"},
                                           LeaveCase{"AlreadyAsSaved", -24, 24, "-3", "-3"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
