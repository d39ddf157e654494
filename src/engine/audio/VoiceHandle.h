#pragma once

#include <cstdint>

namespace engine {

// One voice of the audio layer's pool. A stale handle (its voice ended and was reused) names
// nothing.
struct VoiceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no voice

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
