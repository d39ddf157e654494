/*
 * Sorts scenes into run and menu by exact, case-sensitive comparison of their names, and loads the
 * home scene on leaving the run.
 */
#include "services/GameScenes.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace plimo {

// Only the name counts, not the scene object.
bool GameScenes::IsRun(const engine::Scene& scene) {
    return IsRun(scene.Name());
}

bool GameScenes::IsRun(std::string_view sceneName) {
    return sceneName == PlimoRun;
}

bool GameScenes::IsMenu(std::string_view sceneName) {
    return sceneName == PlimoMenu || sceneName == PlimoThemes || sceneName == PlimoPlimos ||
           sceneName == PlimoShop || sceneName == PlimoSettings;
}

void GameScenes::OpenMainMenu() {
    engine::Time::SetScale(1);
    engine::SceneManager::Load(PlimoMenu);
}

}  // namespace plimo
