/*
 * Checks that a touch, a mouse press, Enter or Space each takes a scene holding a ClimbStarter to
 * the run scene within one frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDevices.h"
#include "menus/ClimbStarter.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"

namespace plimo::test {
namespace {

class ClimbStarterTest : public EngineTest {};

TEST_F(ClimbStarterTest, AnyTapClickEnterOrSpaceStartsAClimb) {
    const std::vector<std::vector<engine::InputEvent>> presses = {
        {engine::TouchEvent{1, engine::TouchAction::Down, engine::Vec2{100, 100}}},
        {engine::MouseButtonEvent{true}},
        {engine::KeyEvent{engine::Key::Enter, true}},
        {engine::KeyEvent{engine::Key::Space, true}},
    };
    // Each press gets a fresh engine, because the pass before it ends in the run scene.
    for (const auto& press : presses) {
        StartEngine(DefaultOptions());
        engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
        LoadScene([] { engine::GameObject::Create("Home")->AddComponent<ClimbStarter>(); });
        RunFrames(3);
        // Three frames without input must not start the run, so the change seen below comes from
        // the press.
        EXPECT_NE(engine::SceneManager::Active()->Name(), GameScenes::PlimoRun);
        engine::InputDevices::Get()->Inject(press);
        RunFrames(1);
        EXPECT_EQ(engine::SceneManager::Active()->Name(), GameScenes::PlimoRun);
    }
}

}  // namespace
}  // namespace plimo::test
