/*
 * Checks the plain HUD's text formatting directly, and its drawing by counting the vertices a GUI
 * pass produces.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Gui.h"
#include "presentation/GameUiView.h"
#include "presentation/PrototypeHud.h"
#include "run/GameLoop.h"

namespace plimo::test {
namespace {

// Seconds are cut, not rounded (59.9 gives 00:59), minutes run past 99 and negative time shows as
// zero. Health rounds up, so 2.4 reads 3.
TEST(PrototypeHudText, TimeAndHealthLabels) {
    EXPECT_EQ(PrototypeHud::FormatTime(59.9f), "00:59");
    EXPECT_EQ(PrototypeHud::FormatTime(307), "05:07");
    EXPECT_EQ(PrototypeHud::FormatTime(6000), "100:00");
    EXPECT_EQ(PrototypeHud::FormatTime(-3), "00:00");
    EXPECT_EQ(PrototypeHud::HealthLabel(2.4f, 3), "3 / 3");
    EXPECT_EQ(PrototypeHud::HealthLabel(0, 5), "0 / 5");
}

class PrototypeHudTest : public EngineTest {
  protected:
    // Runs a GUI pass into a fresh list, so counts from separate calls do not add up.
    size_t DrawnVertices() {
        engine::DrawList list;
        engine::Gui::RunPass(list);
        return list.Vertices().size();
    }
};

TEST_F(PrototypeHudTest, DrawsThePageOfThePhaseAndNothingBesideABoundRunView) {
    auto options = DefaultOptions();
    options.withWindow = true;
    StartEngine(options);
    LoadScene([] {
        auto* loop = engine::GameObject::Create("GameLoop")->AddComponent<GameLoop>();
        engine::GameObject::Create("PrototypeHud")->AddComponent<PrototypeHud>()->BindLoop(loop);
    });
    RunFrames(2);
    size_t title = DrawnVertices();
    EXPECT_GT(title, 0u);

    // No frame runs after this, so the HUD must notice the view during the pass itself.
    engine::GameObject::Create("GameUiView")->AddComponent<GameUiView>();
    EXPECT_EQ(DrawnVertices(), 0u);
}

}  // namespace
}  // namespace plimo::test
