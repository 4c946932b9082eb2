#include "platform/local_time_conversion.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

std::optional<int64_t> LocalToUtc(int64_t localSeconds, const UtcOffsetAt& offsetAt,
                                  int64_t nowUtc) {
    // Every offset the zone uses within a day of the moment is a candidate; a candidate holds
    // when the offset in force at the resulting instant is the one assumed.
    constexpr int64_t kDay = 86'400;
    std::vector<int64_t> offsets;
    for (int64_t probe : {localSeconds - kDay, localSeconds, localSeconds + kDay}) {
        offsets.push_back(offsetAt(probe));
    }
    std::vector<int64_t> candidates;
    for (int64_t offset : offsets) {
        const int64_t utc = localSeconds - offset;
        if (offsetAt(utc) == offset &&
            std::find(candidates.begin(), candidates.end(), utc) == candidates.end()) {
            candidates.push_back(utc);
        }
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    return *std::min_element(candidates.begin(), candidates.end(), [nowUtc](int64_t a, int64_t b) {
        return std::llabs(a - nowUtc) < std::llabs(b - nowUtc);
    });
}
