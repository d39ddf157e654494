/*
 * Tests the gas that rises with the hand: where its layers stand, when its clock runs and how its
 * crest waves. Each frame the visual reads the hand's surface height, moves the surface, body and
 * haze, and hands height and time to the surface's renderer as floats. The renderer's effect reads
 * those floats when it draws, so a test can change the time there and draw again without running a
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../run/RopeFixture.h"
#include "course/FigmaGasVisual.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "run/GameLoop.h"
#include "run/RisingHand.h"

namespace plimo::test {
namespace {

using engine::GameObject;
using engine::Vec2;

class FigmaGasVisualTest : public RopeTest {
  protected:
    // Only the surface gets a renderer and a sprite; the body and the haze are bare objects,
    // enough for checking their places.
    void BuildGas() {
        hand_ = GameObject::Create("Hand")->AddComponent<RisingHand>();
        GameObject* root = GameObject::Create("Gas");
        surface_ = GameObject::Create("Surface", root);
        surface_->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::Resources::Load<engine::Sprite>("PlimoLeap/Climb/hand_surface"));
        body_ = GameObject::Create("Body", root);
        haze_ = GameObject::Create("Haze", root);
        gas_ = root->AddComponent<FigmaGasVisual>();
        gas_->SetGas(hand_);
        gas_->SetLayers(&surface_->transform(), &body_->transform(), &haze_->transform());
    }
    // The surface's triangles as the renderer would draw them now.
    std::vector<engine::Vertex> Drawn() {
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        engine::RenderGeometry geometry(vertices, indices, 90);
        auto* renderer = surface_->GetComponent<engine::SpriteRenderer>();
        // Emit has to come first: the effect works on the triangles already in the geometry.
        renderer->Emit(geometry);
        renderer->Effect()(*renderer, *engine::Camera::Main(), geometry);
        return vertices;
    }
    static float Top(const std::vector<engine::Vertex>& vertices, float nearX) {
        float best = -1e9f;
        float bestDistance = 1e9f;
        for (const engine::Vertex& v : vertices) {
            const float d = std::fabs(v.position.x - nearX);
            // A clearly nearer vertex wins even if it is lower; within 1e-4 the higher one wins.
            // Near x 0, (0.5, 3), (0.1, 1) and (0.1, 2) give 2.
            if (d < bestDistance - 1e-4f || (d < bestDistance + 1e-4f && v.position.y > best)) {
                bestDistance = std::min(bestDistance, d);
                best = v.position.y;
            }
        }
        return best;
    }

    RisingHand* hand_ = nullptr;
    GameObject* surface_ = nullptr;
    GameObject* body_ = nullptr;
    GameObject* haze_ = nullptr;
    FigmaGasVisual* gas_ = nullptr;
};

TEST_F(FigmaGasVisualTest, TheLayersFollowTheHandsSurface) {
    BuildGas();
    hand_->SetSurfaceY(2);
    RunFrames(1);
    // The surface line lies 0.1231 of the picture's height, about 0.4, below its top edge. With
    // the gas at 2 the top is at 2.4 and the centre 1.625 lower, at 0.775. The body's centre is 40
    // under the bottom edge, less an overlap of 0.08 that leaves no gap.
    const float crest = 3.25f * 0.1231f;
    EXPECT_NEAR(surface_->transform().Position().y, 2 + crest - 3.25f / 2, 1e-4f);
    EXPECT_NEAR(body_->transform().Position().y, 2 + crest - 3.25f - 40 + 0.08f, 1e-4f);
    EXPECT_NEAR(haze_->transform().Position().y, 4, 1e-4f);
    auto* renderer = surface_->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->GetFloat(FigmaGasVisual::SurfaceY), 2);
    EXPECT_TRUE(renderer->Effect());
}

TEST_F(FigmaGasVisualTest, TheClockRunsOnTheTitleAndInPlayButStandsWhilePaused) {
    BuildGas();
    RunFrames(6);
    const float title = gas_->AnimationTime();
    EXPECT_NEAR(title, 0.1f, 1e-3f);
    StartPlaying();
    const float playing = gas_->AnimationTime();
    EXPECT_GT(playing, title);
    GameLoop::Current()->PauseFromUi();
    // Two frames let the pause settle before the clock is read, so the comparison after 30 more
    // can be exact.
    RunFrames(2);
    const float paused = gas_->AnimationTime();
    RunFrames(30);
    EXPECT_EQ(gas_->AnimationTime(), paused);
}

TEST_F(FigmaGasVisualTest, TheCrestWavesWithTimeWithinTheSurfacesWidth) {
    BuildGas();
    RunFrames(1);
    auto* renderer = surface_->GetComponent<engine::SpriteRenderer>();
    const engine::Rect box = renderer->Bounds();
    const std::vector<engine::Vertex> now = Drawn();
    // A plain sprite has four corners; more are needed for the top edge to bend.
    ASSERT_GT(now.size(), 4u);
    for (const engine::Vertex& v : now) {
        EXPECT_GE(v.position.x, box.x - 1e-3f);
        EXPECT_LE(v.position.x, box.x + box.width + 1e-3f);
        EXPECT_LE(v.position.y, box.y + box.height + FigmaGasVisual::WaveHeight * 1.5f);
    }
    const float middle = box.x + box.width / 2;
    // Only the time moves on: no frame runs, so the surface stays put and a change in height comes
    // from the wave alone.
    renderer->SetFloat(FigmaGasVisual::GasTime, renderer->GetFloat(FigmaGasVisual::GasTime) + 0.7f);
    const std::vector<engine::Vertex> later = Drawn();
    EXPECT_GT(std::fabs(Top(later, middle) - Top(now, middle)), 0.01f);
}

}  // namespace
}  // namespace plimo::test
