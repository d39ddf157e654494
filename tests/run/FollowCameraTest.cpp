/*
 * Runs small scenes frame by frame and reads back what the camera components did to their
 * transforms. It covers the following camera with its lower limit and shake, the scaling of a
 * backdrop sprite to the camera's view, and the gravity set by the arena. The follow tests let the
 * camera settle for 60 frames first, because it approaches its goal smoothly.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "run/CameraBackdropFit.h"
#include "run/FollowCamera.h"
#include "run/PrototypeArena.h"

namespace plimo::test {
namespace {

class FollowCameraTest : public EngineTest {
  protected:
    void SetUp() override {
        LoadScene([this] {
            target_ = engine::GameObject::Create("Player");
            target_->transform().SetPosition({0, 1, 0});
            engine::GameObject* camera = engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera_ = camera->AddComponent<engine::Camera>();
            follow_ = camera->AddComponent<FollowCamera>();
            follow_->SetTarget(&target_->transform());
        });
    }
    float CameraY() const { return camera_->transform().Position().y; }

    engine::GameObject* target_ = nullptr;
    engine::Camera* camera_ = nullptr;
    FollowCamera* follow_ = nullptr;
};

TEST_F(FollowCameraTest, FollowsUpButNeverBelowTheStart) {
    // The camera aims 4.6 above its target: the start at 1 gives 5.6, and the climb to 20 further
    // down gives 24.6. The fall to -30 would give -25.4, but the start height is the floor.
    EXPECT_FLOAT_EQ(follow_->MinY(), 5.6f);
    RunFrames(60);
    EXPECT_NEAR(CameraY(), 5.6f, 1e-3f);
    EXPECT_NEAR(camera_->transform().Position().z, -12, 1e-3f);
    EXPECT_TRUE(camera_->Orthographic());

    target_->transform().SetPosition({3, -30, 0});  // a fall
    RunFrames(60);
    EXPECT_NEAR(CameraY(), 5.6f, 1e-3f);
    EXPECT_NEAR(camera_->transform().Position().x, 0, 1e-6f);

    target_->transform().SetPosition({-2, 20, 0});
    RunFrames(60);
    EXPECT_NEAR(CameraY(), 24.6f, 1e-2f);
    EXPECT_NEAR(camera_->transform().Position().x, 0, 1e-6f);
}

TEST_F(FollowCameraTest, ShakeTakesTheLargerAmountAndDecaysOnUnscaledTime) {
    RunFrames(60);
    follow_->Shake(0.22f);
    // Requests do not add up: of 0.22, 0.45 and 0.1 the largest stays, whatever the order.
    follow_->Shake(0.45f);
    follow_->Shake(0.1f);
    EXPECT_FLOAT_EQ(follow_->ShakeAmount(), 0.45f);

    engine::Time::SetScale(0);
    // Ten frames of 1/60 s take off 2.4 / 6 = 0.4, leaving 0.05 of the 0.45. Two more would take
    // off 0.08, so the amount reaches its resting value instead of going negative.
    RunFrames(10);  // 2.4 per unscaled second
    EXPECT_NEAR(follow_->ShakeAmount(), 0.05f, 1e-4f);
    RunFrames(2);
    EXPECT_LE(follow_->ShakeAmount(), 0.0100001f);
    const float settled = follow_->ShakeAmount();
    const engine::Vec3 at = camera_->transform().Position();
    RunFrames(20);
    EXPECT_FLOAT_EQ(follow_->ShakeAmount(), settled);
    EXPECT_EQ(camera_->transform().Position(), at);  // frozen: no smoothing, no shake
}

class BackdropFitTest : public EngineTest {};

TEST_F(BackdropFitTest, ScalesTheSpriteToFillTheView) {
    engine::GameObject* sky = nullptr;
    engine::Camera* camera = nullptr;
    LoadScene([&] {
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(10);
        camera->SetAspect(0.5f);
        sky = engine::GameObject::Create("Mine", cameraObject);
        auto texture = engine::Texture::Create(100, 200);
        sky->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 200), {0.5f, 0.5f}, 10));
        sky->AddComponent<CameraBackdropFit>();
    });
    RunFrames(1);
    EXPECT_NEAR(sky->transform().LocalScale().x, 1, 1e-5f);
    EXPECT_NEAR(sky->transform().LocalScale().y, 1, 1e-5f);

    camera->SetOrthographicSize(20);
    RunFrames(1);
    EXPECT_NEAR(sky->transform().LocalScale().y, 2, 1e-5f);

    // A camera that is not orthographic leaves the sprite alone.
    camera->SetOrthographic(false);
    // Size 5 would bring the scale down to 0.5 if the fit still ran, so an unchanged 2 shows that
    // it did not.
    camera->SetOrthographicSize(5);
    RunFrames(1);
    EXPECT_NEAR(sky->transform().LocalScale().y, 2, 1e-5f);
}

class PrototypeArenaTest : public EngineTest {};

TEST_F(PrototypeArenaTest, SetsTheShaftsGravity) {
    engine::EngineOptions options = DefaultOptions();
    options.withPhysics = true;
    StartEngine(options);
    // No RunFrames call follows, so the gravity has to be in place by the time the scene has
    // loaded.
    LoadScene([] { engine::GameObject::Create("Arena")->AddComponent<PrototypeArena>(); });
    EXPECT_EQ(engine::Physics2D::Gravity(), engine::Vec2(0, -28));
}

}  // namespace
}  // namespace plimo::test
