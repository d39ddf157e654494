#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace plimo {

class ObstacleContact;
class ObstacleVisuals;
class PlayerHealth;

// A one-shot hazard. When the creature comes near, a broken line with an arrow marks the
// column above it; after the warning a macaron (or a rock) drops down that column, speeding
// up, and hurts the creature if it meets it. It is then done for good.
class FallingRock : public engine::Component {
  public:
    static constexpr float BaseWarning = 1.65f;
    static constexpr float WarningPerDifficulty = 0.45f;
    static constexpr float MinWarning = 0.6f;
    static constexpr float TriggerBelow = -8;
    static constexpr float TriggerAbove = 7;
    static constexpr float ColumnLimit = 5.2f;
    static constexpr float StartSpeed = 5;
    static constexpr float Acceleration = 18;
    static constexpr float MaxSpeed = 24;
    static constexpr float CastRadius = 0.5f;
    static constexpr float MaxFallSeconds = 12;
    static constexpr float SpinDegrees = 70;
    static constexpr float BodyRise = 6;
    static constexpr float BodyAbovePlayer = 8;
    static constexpr float AboveView = 1;
    static constexpr float BelowView = 1.5f;
    static constexpr float FloorWithoutCamera = 18;
    static constexpr int WarningBars = 12;
    static constexpr engine::Color WarningColor{0.8745098f, 0.37254903f, 0.40392157f, 0.8235294f};
    static constexpr engine::Color PlainRockColor{0.72f, 0.47f, 0.27f, 1};
    static constexpr const char* MacaronArt = "PlimoLeap/Climb/Obstacles/macaron";

    void Configure(const ObstacleVisuals& visuals, PlayerHealth* player, float difficulty,
                   float damage);
    // Ends the rock for good: warning and body hidden.
    void Finish();

    void OnUpdate() override;
    // One frame of a live run.
    void Advance(float dt);

    bool IsWarning() const { return _triggered && !_falling && !_finished; }
    bool Triggered() const { return _triggered; }
    bool Falling() const { return _falling; }
    bool Finished() const { return _finished; }
    float WarningSeconds() const;
    float Speed() const { return _speed; }
    engine::Transform* WarningGroup() const;
    engine::Transform* Body() const;
    ObstacleContact* Contact() const;

  private:
    void Trigger(const PlayerHealth& player);
    void StartFall();

    std::vector<engine::RaycastHit2D> _hits;
    engine::Ref<PlayerHealth> _player;
    engine::Ref<engine::GameObject> _warning;
    engine::Ref<engine::GameObject> _rock;
    engine::Ref<engine::CircleCollider2D> _rockCollider;
    engine::Ref<ObstacleContact> _contact;
    float _warningDuration = 0;
    float _clock = 0;
    float _speed = 0;
    bool _triggered = false;
    bool _falling = false;
    bool _finished = false;
};

}  // namespace plimo
