#include "main/grid_telegram.h"

#include "main/grid_decoder.h"

namespace {

constexpr uint8_t kDoubtfulMs = GridDecoder::kDoubtfulMs;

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

uint8_t Flipped(uint8_t bit) {
    return bit == GridDecoder::kOne ? GridDecoder::kZero : GridDecoder::kOne;
}

// The ways to make one group's parity even, most likely first: -1 leaves it as it is, a bit
// index fills that unread bit or turns that doubtful one over. Returns how many.
int GroupWays(const std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins,
              const Group& g, std::array<int, 3>& ways) {
    int unread = -1;
    int ones = 0;
    for (int i = g.first; i <= g.last; ++i) {
        const uint8_t bit = bits[static_cast<size_t>(i)];
        if (Unread(bit)) {
            if (unread >= 0) {
                return 0;  // two unknowns, one parity
            }
            unread = i;
        }
        ones += bit == GridDecoder::kOne ? 1 : 0;
    }
    if (unread >= 0) {
        ways[0] = unread;
        return 1;
    }
    if (ones % 2 == 0) {
        ways[0] = -1;
        return 1;
    }
    // The three least sure bits, least sure first.
    int count = 0;
    for (; count < 3; ++count) {
        int pick = -1;
        for (int i = g.first; i <= g.last; ++i) {
            const uint8_t margin = margins[static_cast<size_t>(i)];
            bool taken = false;
            for (int k = 0; k < count; ++k) {
                taken = taken || ways[static_cast<size_t>(k)] == i;
            }
            if (!taken && margin < kDoubtfulMs &&
                (pick < 0 || margin < margins[static_cast<size_t>(pick)])) {
                pick = i;
            }
        }
        if (pick < 0) {
            break;
        }
        ways[static_cast<size_t>(count)] = pick;
    }
    return count;
}

void Apply(std::array<uint8_t, 59>& bits, const Group& g, int way) {
    if (way < 0) {
        return;
    }
    auto& bit = bits[static_cast<size_t>(way)];
    if (!Unread(bit)) {
        bit = Flipped(bit);
        return;
    }
    int ones = 0;
    for (int i = g.first; i <= g.last; ++i) {
        ones += bits[static_cast<size_t>(i)] == GridDecoder::kOne ? 1 : 0;
    }
    bit = ones % 2 == 0 ? GridDecoder::kZero : GridDecoder::kOne;
}

// The frame, the bits without time and the zone; false when they cannot be mended.
bool MendFrame(std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins) {
    // Bit 0 is always 0, bit 20 always 1.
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
    auto& cest = bits[17];
    auto& cet = bits[18];
    if (Unread(cest) && Unread(cet)) {
        return false;
    }
    if (Unread(cest)) {
        cest = Flipped(cet);
    } else if (Unread(cet)) {
        cet = Flipped(cest);
    } else if (cest == cet) {
        const int less = margins[17] < margins[18] ? 17 : 18;
        if (margins[static_cast<size_t>(less)] >= kDoubtfulMs) {
            return false;
        }
        bits[static_cast<size_t>(less)] = Flipped(bits[static_cast<size_t>(less)]);
    }
    return true;
}

}  // namespace

void MendTelegramWays(const std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins,
                      TelegramWays& out) {
    out.count = 0;
    std::array<uint8_t, 59> framed = bits;
    if (!MendFrame(framed, margins)) {
        return;
    }
    std::array<std::array<int, 3>, 3> ways{};
    std::array<int, 3> counts{};
    for (size_t g = 0; g < 3; ++g) {
        counts[g] = GroupWays(framed, margins, kGroups[g], ways[g]);
    }
    for (int a = 0; a < counts[0]; ++a) {
        for (int b = 0; b < counts[1]; ++b) {
            for (int c = 0; c < counts[2]; ++c) {
                auto& way = out.ways[static_cast<size_t>(out.count++)];
                way = framed;
                Apply(way, kGroups[0], ways[0][static_cast<size_t>(a)]);
                Apply(way, kGroups[1], ways[1][static_cast<size_t>(b)]);
                Apply(way, kGroups[2], ways[2][static_cast<size_t>(c)]);
            }
        }
    }
}

bool MendTelegram(std::array<uint8_t, 59>& bits, const std::array<uint8_t, 59>& margins) {
    TelegramWays ways;
    MendTelegramWays(bits, margins, ways);
    if (ways.count == 0) {
        return false;
    }
    bits = ways.ways[0];
    return true;
}
