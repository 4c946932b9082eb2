#pragma once

#include <array>
#include <cstdint>

// Mends a telegram from the reception that follows the grid of seconds before it is checked:
// in each parity group one unread bit is filled from the parity, or, when the parity fails,
// the one bit measured nearest the 0/1 limit is turned over if it was that close. Bits that
// carry no time (1-16, 19) may stay unread. False when it cannot be mended; the telegram must
// still pass every check afterwards, and the rest of the program trusts it only when it fits
// the minutes around it.
//
// bits: 0, 1 or 3 (unread); margins: milliseconds between each bit's pulse time and the limit.
bool MendTelegram(std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins);

// Every way to mend it when a group's parity fails with more than one doubtful bit (the three
// least sure of each group), the most likely first; none when it cannot be mended. Each way
// passes the parities, and only the minutes around it can tell which one is right.
struct TelegramWays {
    int count = 0;
    std::array<std::array<uint8_t, 59>, 27> ways{};
};
void MendTelegramWays(const std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins,
                      TelegramWays& out);
