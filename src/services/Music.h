#pragma once

namespace plimo {

// The names of the two music loops; they load like sound effects, by their last segment.
class Music {
  public:
    static constexpr const char* Menu = "Music/music_menu_loop";
    static constexpr const char* Gameplay = "Music/music_gameplay_loop";
};

}  // namespace plimo
