/*
 * Checks how typed text becomes an integer from -24 to 24, one table row per test. Text that is
 * not a number gives the minimum, while a number out of range goes to the nearer bound, even with
 * far more digits than an int32_t holds.
 */
#include "tool/spin_edit_value.h"

#include <gtest/gtest.h>

namespace {

struct SpinText {
    // Becomes part of the test's name, so it must be unique and free of blanks and punctuation.
    const char* name;
    const char* text;
    int32_t expected;  // in -24..24
};

class SpinEditValueTest : public ::testing::TestWithParam<SpinText> {};

TEST_P(SpinEditValueTest, TextToValue) {
    EXPECT_EQ(SpinEditValue(GetParam().text, -24, 24), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpinEditValueTest,
    ::testing::Values(SpinText{"Plain", "7", 7}, SpinText{"Negative", "-7", -7},
                      SpinText{"PlusSign", "+7", 7}, SpinText{"Blanks", " 7 ", 7},
                      SpinText{"Empty", "", -24}, SpinText{"LoneMinus", "-", -24},
                      SpinText{"SignInside", "1-2", -24}, SpinText{"TwoSigns", "--3", -24},
                      SpinText{"BlankInside", "1 2", -24}, SpinText{"AboveMax", "30", 24},
                      SpinText{"BelowMin", "-30", -24},
                      SpinText{"FarBeyondInt", "99999999999999999999", 24},
                      SpinText{"FarBelowInt", "-99999999999999999999", -24}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
