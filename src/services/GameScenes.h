#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace plimo {

// The names of the game's scenes, and the one way out of the run to the menus.
class GameScenes {
  public:
    static constexpr const char* PlimoRun = "PlimoClimb";
    static constexpr const char* PlimoMenu = "PlimoHome";
    static constexpr const char* PlimoThemes = "PlimoThemes";
    static constexpr const char* PlimoPlimos = "PlimoPlimos";
    static constexpr const char* PlimoShop = "PlimoShop";
    static constexpr const char* PlimoSettings = "PlimoSettings";

    static bool IsRun(const engine::Scene& scene);
    static bool IsRun(std::string_view sceneName);
    // One of the five menu pages' scenes.
    static bool IsMenu(std::string_view sceneName);
    // Time scale back to 1 (a paused run must not freeze the menus), then the home scene.
    static void OpenMainMenu();
};

}  // namespace plimo
