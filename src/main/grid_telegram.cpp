#include "main/grid_telegram.h"

#include "main/grid_decoder.h"

namespace {

// A bit this close to the limit between a 100 and a 200 ms pulse may be the wrong one.
constexpr uint8_t kDoubtfulMs = 40;

struct Group {
    int first;
    int last;  // the parity bit
};
constexpr Group kGroups[] = {{21, 28}, {29, 35}, {36, 58}};

bool Unread(uint8_t bit) {
    return bit != GridDecoder::kZero && bit != GridDecoder::kOne;
}

// Sets `bit` to `value` when it was unread or doubtful; false when a sure bit says otherwise.
bool Expect(std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins, int i,
            uint8_t value) {
    auto& bit = bits[static_cast<size_t>(i)];
    if (bit == value) {
        return true;
    }
    if (Unread(bit) || margins[static_cast<size_t>(i)] < kDoubtfulMs) {
        bit = value;
        return true;
    }
    return false;
}

bool MendGroup(std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins,
               const Group& g) {
    int unread = -1;
    int doubtful = -1;
    int ones = 0;
    for (int i = g.first; i <= g.last; ++i) {
        const auto u = static_cast<size_t>(i);
        if (Unread(bits[u])) {
            if (unread >= 0) {
                return false;  // two unknowns, one parity
            }
            unread = i;
            continue;
        }
        ones += bits[u] == GridDecoder::kOne ? 1 : 0;
        if (doubtful < 0 || margins[u] < margins[static_cast<size_t>(doubtful)]) {
            doubtful = i;
        }
    }
    if (unread >= 0) {
        bits[static_cast<size_t>(unread)] = ones % 2 == 0 ? GridDecoder::kZero : GridDecoder::kOne;
        return true;
    }
    if (ones % 2 == 0) {
        return true;
    }
    if (doubtful < 0 || margins[static_cast<size_t>(doubtful)] >= kDoubtfulMs) {
        return false;
    }
    auto& bit = bits[static_cast<size_t>(doubtful)];
    bit = bit == GridDecoder::kOne ? GridDecoder::kZero : GridDecoder::kOne;
    return true;
}

}  // namespace

bool MendTelegram(std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins) {
    // The frame: bit 0 is always 0, bit 20 always 1.
    if (!Expect(bits, margins, 0, GridDecoder::kZero) ||
        !Expect(bits, margins, 20, GridDecoder::kOne)) {
        return false;
    }
    for (int i = 1; i <= 19; ++i) {
        if (i != 17 && i != 18 && Unread(bits[static_cast<size_t>(i)])) {
            bits[static_cast<size_t>(i)] = GridDecoder::kZero;  // carries no time
        }
    }
    // Exactly one of the two zone bits.
    auto flipped = [](uint8_t bit) {
        return bit == GridDecoder::kOne ? GridDecoder::kZero : GridDecoder::kOne;
    };
    auto& cest = bits[17];
    auto& cet = bits[18];
    if (Unread(cest) && Unread(cet)) {
        return false;
    }
    if (Unread(cest)) {
        cest = flipped(cet);
    } else if (Unread(cet)) {
        cet = flipped(cest);
    } else if (cest == cet) {
        const int less = margins[17] < margins[18] ? 17 : 18;
        if (margins[static_cast<size_t>(less)] >= kDoubtfulMs) {
            return false;
        }
        bits[static_cast<size_t>(less)] = flipped(bits[static_cast<size_t>(less)]);
    }
    for (const Group& g : kGroups) {
        if (!MendGroup(bits, margins, g)) {
            return false;
        }
    }
    return true;
}
