#pragma once

#include <cstdint>

namespace plimo {

// The cause of a hit or a death, reported by whatever hurt the creature and shown on the
// result screen.
enum class DamageSource : int32_t {
    Generic = 0,
    Hand = 1,
    Hazard = 2,
    Saw = 3,
    Laser = 4,
    Rock = 5,
    Debuff = 6,
    Miss = 7,
};

}  // namespace plimo
