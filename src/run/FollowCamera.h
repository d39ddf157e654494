#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "run/RopeGun.h"

namespace plimo {

// Follows the creature up the shaft, vertically only. It never sinks below the height the run
// began at, leans ahead of fast vertical movement, and holds its height during a flight so that
// a shot that arcs up and falls back does not drag the view down. Carries the screen shake.
class FollowCamera : public engine::Component {
  public:
    static constexpr float LookAheadPerSpeed = 0.06f;
    static constexpr float LookAheadDownShare = 0.35f;
    static constexpr float ShakeFloor = 0.01f;
    static constexpr float ShakeDecayPerSecond = 2.4f;

    void OnCreate() override;
    void OnLateUpdate() override;

    void Shake(float amount);
    void SetTarget(engine::Transform* target);

    float ShakeAmount() const { return _shake; }
    float MinY() const { return _minY; }

  private:
    engine::Transform* Target() const;

    engine::Ref<engine::GameObject> _targetTransform;
    engine::Vec3 _offset{0, 4.6f, -12};
    float _dampTime = 0.12f;
    float _lookAheadY = 3.2f;
    engine::Vec3 _velocity;
    engine::Ref<engine::Rigidbody2D> _targetRigidbody;
    engine::Ref<engine::Camera> _mainCamera;
    float _minY = 0;
    float _shake = 0;
    engine::Ref<RopeGun> _rope;
    float _launchY = -engine::Mathf::Infinity;
};

}  // namespace plimo
