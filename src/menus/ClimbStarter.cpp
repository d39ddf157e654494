#include "menus/ClimbStarter.h"

#include <algorithm>

#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "services/GameScenes.h"

namespace plimo {

void ClimbStarter::OnUpdate() {
    if (started_) return;
    using engine::Input;
    using engine::Key;
    const auto& keys = Input::Keyboard();
    const auto touches = Input::Touchscreen().Touches();
    bool pressed = Input::Mouse().LeftWentDown() || keys.WentDown(Key::Enter) ||
                   keys.WentDown(Key::KeypadEnter) || keys.WentDown(Key::Space) ||
                   std::any_of(touches.begin(), touches.end(),
                               [](const engine::Touch& t) { return t.wentDown; });
    if (!pressed) return;
    started_ = true;
    engine::SceneManager::Load(GameScenes::PlimoRun);
}

}  // namespace plimo
