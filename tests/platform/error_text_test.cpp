/*
 * Checks how FormatErrorText joins an error number and its message as "number=text", which end
 * characters it strips and where it cuts a long message.
 */
#include "platform/error_text.h"

#include <gtest/gtest.h>

namespace {

struct ErrorTextCase {
    int code;
    std::string message;
    std::string expected;
};

class ComErrorTextTest : public testing::TestWithParam<ErrorTextCase> {};

TEST_P(ComErrorTextTest, NumberEqualsAndTheTextWithoutTrailingBlanksControlsOrPeriods) {
    EXPECT_EQ(FormatErrorText(GetParam().code, GetParam().message), GetParam().expected);
}

// Trailing characters go in any mixture: ". . .\t" disappears as a whole, and " .\r\n" leaves
// nothing after the equals sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComErrorTextTest,
    testing::Values(ErrorTextCase{2, "No such file or directory", "2=No such file or directory"},
                    ErrorTextCase{5, "Access is denied.  \r\n", "5=Access is denied"},
                    ErrorTextCase{87, "The parameter is incorrect. . .\t",
                                  "87=The parameter is incorrect"},
                    ErrorTextCase{1, "a.b\nc d.", "1=a.b\nc d"},  // inner ones stay
                    ErrorTextCase{0, " .\r\n", "0="}, ErrorTextCase{-3, "", "-3="}),
    [](const auto& tp) {
        // Test names may not contain a minus sign, so -3 becomes ErrorMinus3.
        const int code = tp.param.code;
        return (code < 0 ? "ErrorMinus" : "Error") + std::to_string(code < 0 ? -code : code);
    });

TEST(ComErrorTextLengthTest, TheSystemTextIsCutTo255Characters) {
    const std::string text = FormatErrorText(9, std::string(300, 'x'));
    // The limit applies to the message alone; with "9=" in front the result has 257 characters.
    EXPECT_EQ(text, "9=" + std::string(255, 'x'));
}

}  // namespace
