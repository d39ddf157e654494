#pragma once

namespace plimo {

// The phase of a run.
enum class E_PHASE : int { TITLE = 0, PLAYING = 1, PAUSED = 2, GAME_OVER = 3 };

}  // namespace plimo
