#pragma once

#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vec2.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/SpriteRenderer.h"

namespace plimo {

class ObstacleContact;
class ObstacleVisuals;
class PlayerHealth;

// A spinning blade that runs back and forth on a rail across the shaft between two rings. It
// is the hazard that stops the rope: the rope's casts end at it and the creature's body is swept
// short of it. A touch knocks the creature sideways; a hit flashes the blade, shakes the camera
// and shows the creature's impact.
class MovingSaw : public engine::Component {
  public:
    static constexpr float PlimoMinHit = 0.45f;
    static constexpr float CoverScale = 1.1f;
    static constexpr float MinRadius = 0.24f;
    static constexpr float MaxRadius = 1.05f;
    static constexpr float RadiusInset = 0.7f;
    static constexpr float ShaftHalfWidth = 6.5f;
    static constexpr float EngageDistance = 10;
    static constexpr float KnockbackGap = 0.35f;
    static constexpr float KnockSideways = 7;
    static constexpr float KnockDown = -2;
    static constexpr float ImpactSeconds = 0.18f;
    static constexpr float CameraShake = 0.22f;
    static constexpr float LoopVolume = 0.4f;
    static constexpr float MinMove = 0.001f;
    static constexpr int WheelOrder = 8;

    // Half the free height between the ring below and the ring above.
    static float Room(engine::Vec2 from, engine::Vec2 to);
    static bool FitsBetween(engine::Vec2 from, engine::Vec2 to);

    // from, to: the lower and the upper ring; elapsed: where a rebuilt saw continues.
    void Configure(const ObstacleVisuals& visuals, PlayerHealth* player, engine::Vec2 from,
                   engine::Vec2 to, float difficulty, float damage, float elapsed);

    void OnUpdate() override;
    void OnDestroy() override;
    // One frame of a live run.
    void Advance(float dt);

    float Elapsed() const { return _clock; }
    float HitRadius() const { return _radius * _picture * _hitFraction; }
    float Radius() const { return _radius; }
    float TravelRange() const { return _travel; }
    bool Engaged() const { return _engaged; }
    engine::SpriteRenderer* Wheel() const { return _wheel.Get(); }
    ObstacleContact* Contact() const;

  private:
    void Refresh();
    void Knock(PlayerHealth* player);
    void ShowHit(PlayerHealth* player);

    std::vector<engine::RaycastHit2D> _hits;
    engine::Ref<PlayerHealth> _player;
    engine::Ref<engine::SpriteRenderer> _wheel;
    engine::Ref<engine::SpriteRenderer> _shadow;
    engine::Ref<engine::SpriteRenderer> _cover;
    engine::Ref<engine::SpriteRenderer> _lines;
    engine::Ref<ObstacleContact> _contact;
    engine::EventHandle _touchedHandle;
    engine::EventHandle _damagedHandle;
    float _clock = 0;
    float _radius = 0;
    float _baseRadius = 0;
    float _maxRadius = std::numeric_limits<float>::max();
    float _travel = 0;
    float _speed = 0;
    float _phase = 0;
    float _spinSpeed = 0;
    float _impactLeft = 0;
    float _nextKnockbackAt = 0;
    bool _engaged = false;
    float _picture = 1;
    float _hitFraction = 0.96f;
};

}  // namespace plimo
