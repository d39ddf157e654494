/*
 * Builds a small course by hand and lifts the creature from cup to cup without firing a shot.
 * Build connects the course to the player, the level and a maker of cups; StepUp then reads the
 * course's current cups on each call.
 */
#include "course/CourseScene.h"

#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/PlayerHealth.h"
#include "run/WallRing.h"

namespace plimo::test {

CourseScene CourseScene::Build(uint64_t seed) {
    engine::Random::Seed(seed);
    CourseScene scene;
    scene.level = engine::GameObject::Create("Level");
    for (const char* name : {"Wall_L", "Wall_R"}) {
        engine::GameObject* wall = engine::GameObject::Create(name, scene.level);
        wall->transform().SetLocalScale({1, 60});
    }
    scene.player = engine::GameObject::Create("Player");
    // Kinematic, so gravity does not pull the creature from where StepUp puts it.
    scene.player->AddComponent<engine::Rigidbody2D>()->SetType(
        engine::Rigidbody2D::BodyType::Kinematic);
    scene.player->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.86f});
    scene.player->AddComponent<PlayerHealth>();
    scene.rope = scene.player->AddComponent<RopeGun>();
    scene.course = engine::GameObject::Create("InfiniteClimb")->AddComponent<InfiniteClimb>();
    scene.course->SetPlayer(scene.player);
    scene.course->SetLevelRoot(scene.level);
    scene.course->SetHookObject([] { return &WallRing::Create("Ring", {})->gameObject(); });
    return scene;
}

bool CourseScene::StepUp() const {
    const float y = player->transform().Position().y;
    const WallRing* next = nullptr;
    for (const WallRing* ring : course->Rings()) {
        const float ringY = ring->transform().Position().y;
        // With the creature at 5 the limit is 5.5, so of cups at 5.3, 8 and 12 the one at 8 is
        // taken.
        if (ringY > y + 0.5f && (!next || ringY < next->transform().Position().y)) next = ring;
    }
    if (!next) return false;
    player->transform().SetPosition({0, next->transform().Position().y + 0.1f, 0});
    return true;
}

}  // namespace plimo::test
