#include "GameRegistration.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace plimo {

void RegisterGame() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    // Stands in for the home screen until the menus exist.
    engine::SceneManager::Register("PlimoHome",
                                   [] { engine::GameObject::Create("Plimo Leap home"); });
}

}  // namespace plimo
