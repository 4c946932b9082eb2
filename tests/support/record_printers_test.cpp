/*
 * Prints a sample of each record through PrintToString and compares the whole text for SYSTEMTIME,
 * but only chosen name and value pairs for the other two.
 */
#include <gtest/gtest.h>

// A failed comparison of these records names their fields.
TEST(RecordPrinters, PrintFieldsNotBytes) {
    SYSTEMTIME t;
    t.wYear = 2024;
    t.wMonth = 3;
    t.wDay = 31;
    t.wHour = 2;
    t.wDayOfWeek = 7;
    EXPECT_EQ(::testing::PrintToString(t), "2024-03-31 02:00:00.000 (day of week 7)");

    DCB dcb{};
    dcb.BaudRate = 19200;
    dcb.ByteSize = 8;
    const std::string d = ::testing::PrintToString(dcb);
    EXPECT_NE(d.find("BaudRate 19200"), std::string::npos) << d;
    // The comma ends the number, so a value such as 80 would not match.
    EXPECT_NE(d.find("ByteSize 8,"), std::string::npos) << d;

    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    const std::string c = ::testing::PrintToString(timeouts);
    EXPECT_NE(c.find("ReadIntervalTimeout 4294967295"), std::string::npos) << c;
}
