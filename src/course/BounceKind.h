#pragma once

namespace plimo {

// The shape of a wall-bank landing: the cup is reached by banking off the wall past a cream
// cushion. None for an ordinary jump.
enum class BounceKind { None = 0, Turn = 1, Far = 2, High = 3, Over = 4 };

}  // namespace plimo
