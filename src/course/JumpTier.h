#pragma once

namespace plimo {

// How hard the jump that reaches a cup is, by its length against the rope's reach.
enum class JumpTier { Easy = 0, Normal = 1, Hard = 2 };

}  // namespace plimo
