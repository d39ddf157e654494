/*
 * Runs a minimal title screen: creation sets up the climb texts and welcome coins, each GUI pass
 * draws two labels, and each update looks for a press that loads the run scene. The labels are
 * placed as fractions of the portrait play rectangle, so they follow its size.
 */
#include "menus/ClimbStarter.h"

#include <algorithm>

#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Gui.h"
#include "presentation/PlimoClimb.h"
#include "services/GameScenes.h"
#include "services/GameTables.h"
#include "services/PlimoInventory.h"
#include "services/PortraitLayout.h"

namespace plimo {

void ClimbStarter::OnCreate() {
    PlimoClimb::UseClimbTexts();
    PlimoInventory::GiveWelcomeCoins();
}

void ClimbStarter::OnGui() {
    engine::Rect play = PortraitLayout::GuiPlayRect();
    // Both arguments are shares of the play height: in a play area 1000 high starting at 0,
    // band(0.3, 0.1) covers 300 to 400.
    auto band = [&](float y01, float h01) {
        return engine::Rect{play.x, play.y + y01 * play.height, play.width, h01 * play.height};
    };
    engine::Gui::Label(band(0.3f, 0.1f), GameTables::Text("ui_title", "TOV RASK"),
                       PortraitLayout::Font(110), engine::Color{0.13f, 0.2f, 0.47f, 1},
                       engine::FontStyle::Bold);
    engine::Gui::Label(band(0.62f, 0.06f), GameTables::Text("ui_title_start", "게임 시작"),
                       PortraitLayout::Font(48), engine::Color{0.13f, 0.2f, 0.47f, 0.9f},
                       engine::FontStyle::Bold);
}

void ClimbStarter::OnUpdate() {
    // After the first press later updates stop here, so further taps cannot load the scene again.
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
