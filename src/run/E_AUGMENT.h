#pragma once

namespace plimo {

// The half of a card offer: the player's own cards, then the hardship card that follows.
enum class E_AUGMENT : int { PLAYER = 0, HARDSHIP = 1 };

}  // namespace plimo
