/*
 * Settles the start as one UTC instant: a UTC start is returned unchanged, and a German reading
 * goes through GermanTimeToUtc, whose empty result becomes the exception.
 */
#include "signal_generator/generator_options.h"

#include <stdexcept>

namespace signal_generator {

UtcTime StartInstant(const GeneratorOptions& options) {
    if (const auto* utc = std::get_if<UtcTime>(&options.start)) {
        return *utc;
    }
    const auto& local = std::get<GermanLocalStart>(options.start);
    const std::optional<UtcTime> utc = GermanTimeToUtc(local.time, local.repeated);
    if (!utc) {
        throw std::invalid_argument("start: this German local time does not exist");
    }
    return *utc;
}

}  // namespace signal_generator
