#pragma once

namespace plimo {

// The rope shot's phase.
enum class E_SHOT : int {
    IDLE = 0,  // not attached: standing, falling, or recovering from a knock
    OUT = 1,   // in flight; the body rides the tip
    BACK = 2,  // pulled back along the flight path
    HOLD = 3,  // seated in a ring or cup
};

}  // namespace plimo
