/*
 * Each late update turns the target's height, the look-ahead and the launch hold into one goal
 * height, eases the camera there and adds the shake on top. SetTarget sets the floor height and
 * clears the cached rope, which OnLateUpdate looks up again on the new target. Shake can only
 * raise the level, which OnLateUpdate then wears down in unscaled time.
 */
#include "run/FollowCamera.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "services/PortraitLayout.h"

namespace plimo {

using engine::Vec3;

engine::Transform* FollowCamera::Target() const {
    engine::GameObject* target = _targetTransform.Get();
    return target ? &target->transform() : nullptr;
}

void FollowCamera::OnCreate() {
    _mainCamera = gameObject().GetComponent<engine::Camera>();
    PortraitLayout::Apply(_mainCamera.Get());
    if (engine::Transform* target = Target()) SetTarget(target);
}

void FollowCamera::SetTarget(engine::Transform* target) {
    _targetTransform = target ? &target->gameObject() : nullptr;
    _targetRigidbody = target ? target->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    _rope.Reset();
    if (target) _minY = target->Position().y + _offset.y;
}

void FollowCamera::Shake(float amount) {
    _shake = std::max(_shake, amount);
}

void FollowCamera::OnLateUpdate() {
    PortraitLayout::Apply(_mainCamera.Get());
    engine::Transform* target = Target();
    if (!target) return;

    float lookAhead = 0;
    if (engine::Rigidbody2D* body = _targetRigidbody.Get()) {
        // With a limit of 3.2, a rise at 20 gives 1.2, a rise at 80 is cut from 4.8 to 3.2, and a
        // fall at 30 is cut from -1.8 to -1.12.
        lookAhead = engine::Mathf::Clamp(body->Velocity().y * LookAheadPerSpeed,
                                         -LookAheadDownShare * _lookAheadY, _lookAheadY);
    }
    float y = std::max(_minY, target->Position().y + _offset.y + lookAhead);

    if (!_rope) _rope = target->gameObject().GetComponent<RopeGun>();
    if (_rope && _rope->IsBodyFlying()) {
        y = std::max(y, _launchY);
    } else {
        // Tracks the camera while no body is flying, so at launch it already holds the last height
        // before the flight.
        _launchY = transform().Position().y;
    }

    Vec3 position =
        engine::Mathf::SmoothDamp(transform().Position(), Vec3{0, y, _offset.z}, _velocity,
                                  _dampTime, engine::Mathf::Infinity, engine::Time::Delta());
    if (_shake > ShakeFloor) {
        engine::Vec2 u = engine::Random::InsideUnitCircle();
        position += Vec3{u.x * _shake, u.y * _shake, 0};
        _shake = engine::Mathf::MoveTowards(_shake, 0,
                                            ShakeDecayPerSecond * engine::Time::UnscaledDelta());
    }
    transform().SetPosition(position);
}

}  // namespace plimo
