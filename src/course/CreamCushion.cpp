/*
 * Reflects a flying tip off a circle and makes the cream picture wobble. While enabled, the
 * cushion is registered with FlightFields; Affect hands the tip to Bounce and, on a hit, sets
 * _pop, which OnUpdate runs down while it stretches the art. Configure creates that art, and
 * without it the bounce still works.
 */
#include "course/CreamCushion.h"

#include <cmath>

#include "course/DessertArt.h"
#include "course/FlightFields.h"
#include "course/PlimoBall.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Vec2;

constexpr float Reach = CreamCushion::Radius + PlimoBall::Radius;
constexpr float TinyNormalSq = 0.0001f;
constexpr float ArtRise = 0.15f;
constexpr float PopDecay = 4;
constexpr float BreathRate = 2.2f;
constexpr float BreathSize = 0.025f;
constexpr float PopRate = 18;
constexpr float PopSize = 0.12f;
constexpr float BounceVolume = 0.9f;
constexpr float BounceJitter = 0.1f;
constexpr float BouncePitch = 1.25f;

}  // namespace

void CreamCushion::Configure() {
    engine::SpriteRenderer* art =
        DessertArt::Draw(transform(), "Whipped cream", "whipped_cream", ArtWidth, ArtOrder);
    art->transform().SetLocalPosition({0, ArtRise, 0});
    _art = &art->gameObject();
    _artScale = art->transform().LocalScale();
}

engine::Transform* CreamCushion::Art() const {
    engine::GameObject* art = _art.Get();
    return art ? &art->transform() : nullptr;
}

void CreamCushion::OnEnable() {
    FlightFields::Add(this, this);
}

void CreamCushion::OnDisable() {
    FlightFields::Remove(this);
}

bool CreamCushion::Affect(Vec2 /*from*/, Vec2& position, Vec2& velocity, float /*step*/) {
    if (!Bounce(transform().Position().xy(), position, velocity)) return false;
    _pop = 1;
    PlimoAudio::Play(Sfx::RopeBounce, BounceVolume, BounceJitter, 0, BouncePitch);
    return true;
}

bool CreamCushion::Bounce(Vec2 center, Vec2& position, Vec2& velocity) {
    const Vec2 d = position - center;
    const float d2 = d.SqrMagnitude();
    // A tip right at the centre has no way in or out: it is pushed straight up.
    const bool atCentre = d2 <= TinyNormalSq;
    // A tip moving outward or along the rim is left alone, so one bounce is not reflected again
    // while the tip is still close.
    if (d2 >= Reach * Reach || (!atCentre && Vec2::Dot(d, velocity) >= 0)) return false;
    const Vec2 n = atCentre ? Vec2::Up() : d / std::sqrt(d2);
    // Turns round just the part of the velocity along n: with n (0, 1), (3, -10) becomes (3, 10).
    velocity -= n * (2 * Vec2::Dot(velocity, n));
    const float speed = velocity.Magnitude();
    // That speed of about 10.4 is raised to 16 in the same direction. Zero speed gets here just at
    // the centre, and has no direction to scale, so n is used.
    if (speed < MinSpeed) velocity = speed > 0 ? velocity * (MinSpeed / speed) : n * MinSpeed;
    position = center + n * Reach;
    return true;
}

void CreamCushion::OnUpdate() {
    // At 4 a second, a full pop is gone in a quarter of a second.
    _pop = engine::Mathf::MoveTowards(_pop, 0, PopDecay * engine::Time::Delta());
    const float b = std::sin(engine::Time::Now() * BreathRate) * BreathSize +
                    _pop * std::sin(_pop * PopRate) * PopSize;
    if (engine::Transform* art = Art()) {
        art->SetLocalScale({(1 + b) * _artScale.x, (1 - b) * _artScale.y});
    }
}

}  // namespace plimo
