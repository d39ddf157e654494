/*
 * Builds a blade and its rail out of sprites, then drives the blade across the shaft as a sine of
 * one clock. Configure has to run first, because it sets the size, speed and phase, makes the
 * wheel and subscribes to its contact; without a wheel Refresh and Advance return at once. Each
 * live frame Advance steps the clock, has Refresh place the moving sprites from it, and sweeps a
 * circle along the path just covered. What the sweep meets goes to the contact's Hurt, whose
 * events come back here as Knock for a touch and ShowHit for lost health.
 */
#include "course/MovingSaw.h"

#include <algorithm>
#include <cmath>

#include "course/ClimbObstacles.h"
#include "course/ObstacleContact.h"
#include "course/ObstacleVisuals.h"
#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "run/FollowCamera.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"
#include "run/RunModifiers.h"
#include "services/GameTables.h"
#include "services/MainCamera.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Color;
using engine::Mathf;
using engine::Vec2;

constexpr size_t HitCapacity = 16;
constexpr float ConfiguredHitFraction = 0.9f;
constexpr float UnderBlade = 0.1f;
// Keeps the radius above zero when the rings nearly meet or overlap and Room comes out tiny or
// negative.
constexpr float MinRoom = 0.05f;
constexpr float RailInset = 0.45f;
constexpr float BaseSpeed = 0.78f;
constexpr float SpeedPerDifficulty = 0.54f;
constexpr float BaseSpin = 320;
constexpr float SpinPerDifficulty = 220;

constexpr float RailHeight = 0.055f;
constexpr float StopOutset = 0.08f;
constexpr Vec2 StopScale{0.18f, 0.4f};
constexpr Vec2 StopLightScale{0.055f, 0.2f};
constexpr float ShadowGrowth = 0.1f;
constexpr Vec2 ShadowOffset{0.045f, -0.055f};
// The hub art is drawn 45.9 of the blade's 160 design pixels wide.
constexpr float HubShare = 45.9f / 160;
constexpr float CoverRise = 0.092f;
constexpr Vec2 LinesOffset{0.887f, -0.031f};
constexpr int RailOrder = 3;
constexpr int StopOrder = 4;
constexpr int StopLightOrder = 5;
constexpr int ShadowOrder = 5;

constexpr Color RailColor{0.2f, 0.27f, 0.23f, 1};
constexpr Color StopColor{0.23f, 0.3f, 0.25f, 1};
constexpr Color StopLightColor{0.82f, 0.54f, 0.23f, 1};
constexpr Color ShadowColor{0.02f, 0.035f, 0.025f, 0.65f};
constexpr Color ImpactColor{1, 0.85f, 0.65f, 1};

}  // namespace

float MovingSaw::Room(Vec2 from, Vec2 to) {
    return (ClimbObstacles::GapHigh(to) - ClimbObstacles::GapLow(from)) * 0.5f;
}

// The half-height has to reach 0.45 * 1.1 = 0.495, the smallest hit circle plus the cover's
// margin.
bool MovingSaw::FitsBetween(Vec2 from, Vec2 to) {
    return Room(from, to) >= PlimoMinHit * CoverScale;
}

ObstacleContact* MovingSaw::Contact() const {
    return _contact.Get();
}

void MovingSaw::Configure(const ObstacleVisuals& visuals, PlayerHealth* player, Vec2 from, Vec2 to,
                          float difficulty, float damage, float elapsed) {
    _player = player;
    _hits.reserve(HitCapacity);
    const std::shared_ptr<const PlimoVisualTheme> theme = PlimoVisualTheme::Current();
    // Rings 3 apart give 1.5 - 0.7 = 0.8; rings 1 apart give -0.2, which is raised to MinRadius.
    // The theme's scale comes after this clamp, so it can push the radius past MaxRadius, and then
    // only the room below limits it.
    float radius =
        Mathf::Clamp(std::fabs(to.y - from.y) * 0.5f - RadiusInset, MinRadius, MaxRadius);
    if (theme) radius *= theme->sawScale;
    const std::shared_ptr<engine::Sprite>& blade = visuals.Saw();
    _picture = blade ? blade->Bounds().width : 1;
    _hitFraction = ConfiguredHitFraction;
    // Room is a height in the world, while the radius is half the wheel's scale, so it is divided
    // by the picture's width to compare the two. CoverScale keeps back a margin for the cover.
    const float room = std::max(MinRoom, Room(from, to) / (_picture * CoverScale));
    radius = std::min(radius, room);
    _baseRadius = radius;
    _maxRadius = room;
    // A radius of 0.8 leaves 6.5 - 0.8 - 0.45 = 5.25 to either side of the middle.
    _travel = ShaftHalfWidth - radius - RailInset;
    const float d = Mathf::Clamp01(difficulty);
    _speed = BaseSpeed + SpeedPerDifficulty * d;
    _spinSpeed = BaseSpin + SpinPerDifficulty * d;
    const float mid = (from.x + to.x) / 2;
    // Solves the sine in Refresh for a clock of zero, so a new blade starts midway between the
    // rings' x. With mid 2.1 and travel 5.25 the phase is asin(0.4), about 0.41. The clamp keeps
    // the argument within asin's domain.
    _phase = std::asin(Mathf::Clamp(mid, -_travel, _travel) / _travel);
    _clock = elapsed;
    // A rebuilt saw that had already run goes on at once; a new one waits in Advance for the
    // player to come near.
    _engaged = elapsed > 0;

    engine::Transform* self = &transform();
    const Color rail = theme ? theme->sawRail : RailColor;
    const Color stop = theme ? theme->sawStop : StopColor;
    const Color light = theme ? theme->sawStopLight : StopLightColor;
    visuals.Draw(self, "GuideRail", {0, 0}, {2 * _travel, RailHeight}, rail)
        ->SetSortingOrder(RailOrder);
    for (float side : {-1.f, 1.f}) {
        const float x = side * (_travel + StopOutset);
        visuals.Draw(self, "RailStop", {x, 0}, StopScale, stop)->SetSortingOrder(StopOrder);
        visuals.Draw(self, "StopLight", {x, 0}, StopLightScale, light)
            ->SetSortingOrder(StopLightOrder);
    }
    const float size = 2 * radius;
    engine::SpriteRenderer* shadow =
        visuals.Draw(self, "SawShadow", {0, 0}, {size + ShadowGrowth, size + ShadowGrowth},
                     theme ? theme->sawShadow : ShadowColor, blade);
    shadow->SetSortingOrder(ShadowOrder);
    _shadow = shadow;
    engine::SpriteRenderer* wheel =
        visuals.Draw(self, "SawBlade", {0, 0}, {size, size}, Color::White(), blade);
    wheel->SetSortingOrder(WheelOrder);
    _wheel = wheel;
    if (theme && theme->sawHub) {
        // The hub is a child of the wheel and takes on its scale and spin, so it is sized once,
        // relative to the blade's picture, and Refresh never touches it.
        const float scale = _picture * HubShare / theme->sawHub->Bounds().width;
        visuals
            .Draw(&wheel->transform(), "FigmaHub", {0, 0}, {scale, scale}, Color::White(),
                  theme->sawHub)
            ->SetSortingOrder(WheelOrder + 1);
    }
    // Cover and lines hang on the saw rather than on the wheel, so they follow the blade without
    // spinning. Their scale of one is a placeholder until Refresh runs.
    if (theme && theme->sawCover) {
        engine::SpriteRenderer* cover =
            visuals.Draw(self, "FanCover", {0, 0}, {1, 1}, Color::White(), theme->sawCover);
        cover->SetSortingOrder(WheelOrder - 1);
        _cover = cover;
    }
    if (theme && theme->sawLines) {
        engine::SpriteRenderer* lines =
            visuals.Draw(self, "FanLines", {0, 0}, {1, 1}, Color::White(), theme->sawLines);
        lines->SetSortingOrder(WheelOrder + 2);
        _lines = lines;
    }

    auto* circle = wheel->gameObject().AddComponent<engine::CircleCollider2D>();
    // Given in the wheel's own space: the wheel's scale of 2 * radius brings it to HitRadius(), so
    // the collider follows every change of size.
    circle->SetRadius(_hitFraction * _picture * 0.5f);
    auto* contact = wheel->gameObject().AddComponent<ObstacleContact>();
    contact->Configure(damage, GameTables::Text("death_saw", "회전 톱날"), true, DamageSource::Saw);
    _contact = contact;
    // Both handlers capture this, so the handles are kept for OnDestroy to unsubscribe with.
    _touchedHandle = contact->Touched().Add([this](PlayerHealth* p) { Knock(p); });
    _damagedHandle = contact->Damaged().Add([this](PlayerHealth* p) { ShowHit(p); });
    Refresh();
}

void MovingSaw::OnDestroy() {
    // The blade may outlive this component: it must not call back into it.
    if (ObstacleContact* contact = _contact.Get()) {
        contact->Touched().Remove(_touchedHandle);
        contact->Damaged().Remove(_damagedHandle);
    }
}

// Works out the whole pose from _clock instead of adding to the last one, so a saw rebuilt with
// the same elapsed time stands where the old one stood.
void MovingSaw::Refresh() {
    engine::SpriteRenderer* wheel = _wheel.Get();
    if (!wheel) return;
    // The size modifier is read on every call, so a change takes effect mid-run, but never beyond
    // the room between the rings.
    _radius =
        std::min(_maxRadius, _baseRadius * RunModifiers::CurrentFactor(&RunModifiers::SawSize));
    // Follows the radius: a bigger blade has to turn earlier to keep its distance from the walls.
    _travel = ShaftHalfWidth - _radius - RailInset;
    const float size = 2 * _radius;
    const float x = _travel * std::sin(_phase + _clock * _speed);
    const float spin = -_spinSpeed * _clock;
    wheel->transform().SetLocalScale({size, size});
    wheel->transform().SetLocalPosition({x, 0, 0});
    wheel->transform().SetLocalRotation(spin);
    wheel->SetColor(_impactLeft > 0 ? ImpactColor : Color::White());
    if (engine::SpriteRenderer* shadow = _shadow.Get()) {
        shadow->transform().SetLocalScale({size + ShadowGrowth, size + ShadowGrowth});
        shadow->transform().SetLocalPosition({x + ShadowOffset.x, ShadowOffset.y, 0});
        shadow->transform().SetLocalRotation(spin);
    }
    if (engine::SpriteRenderer* cover = _cover.Get()) {
        cover->transform().SetLocalScale({size, size});
        cover->transform().SetLocalPosition({x, size * CoverRise, 0});
    }
    if (engine::SpriteRenderer* lines = _lines.Get()) {
        lines->transform().SetLocalScale({size, size});
        lines->transform().SetLocalPosition({x + size * LinesOffset.x, size * LinesOffset.y, 0});
    }
}

// While the run is not active the clock stands still, so the blade resumes exactly where it
// stopped.
void MovingSaw::OnUpdate() {
    if (!ObstacleContact::RunIsActive() || !_wheel) return;
    Advance(engine::Time::Delta());
}

void MovingSaw::Advance(float dt) {
    engine::SpriteRenderer* wheel = _wheel.Get();
    if (!wheel) return;
    // Only height counts here. Once engaged the saw keeps running, however far away the player
    // gets.
    if (!_engaged) {
        const PlayerHealth* player = _player.Get();
        if (!player) return;
        const float gap = player->transform().Position().y - transform().Position().y;
        if (std::fabs(gap) > EngageDistance) return;
        _engaged = true;
    }
    PlimoAudio::RequestLoop(Sfx::SawLoop,
                            LoopVolume * PlimoAudio::Proximity(wheel->transform().Position()));
    const Vec2 before = wheel->transform().Position().xy();
    // The modifier scales the time step, not the speed inside the sine, so a change of speed
    // alters the pace without making the blade jump.
    _clock += dt * RunModifiers::CurrentFactor(&RunModifiers::SawSpeed);
    _impactLeft = std::max(0.f, _impactLeft - dt);
    Refresh();

    const Vec2 moved = wheel->transform().Position().xy() - before;
    const float distance = moved.Magnitude();
    // Near the turning points the blade hardly moves and the sweep would have no usable direction;
    // contact there is left to the collider's own callbacks.
    if (distance < MinMove) return;
    // Covers the stretch between the two positions, so a player whom the blade passes over within
    // one frame is still hit. It has to come after Refresh, which supplies the new position and
    // radius.
    engine::Physics2D::CircleCastAll(before, HitRadius(), moved, distance, _hits);
    for (const engine::RaycastHit2D& hit : _hits) {
        const engine::Collider2D* collider = hit.collider.Get();
        if (!collider) continue;
        PlayerHealth* health = collider->gameObject().GetComponentInParent<PlayerHealth>();
        // Looked up again for each hit, because Hurt runs listeners that may have changed things
        // since the last one.
        ObstacleContact* contact = _contact.Get();
        if (health && contact) contact->Hurt(health);
    }
    // Drops the references to colliders but keeps the reserved capacity for the next frame.
    _hits.clear();
}

// Throws the player away from the blade: at a factor of 1, a player 0.4 to its left gets the
// velocity (-7, -2). Hurt raises the touch before dealing damage, so this works even when no
// health is lost.
void MovingSaw::Knock(PlayerHealth* player) {
    if (!player) return;
    const float now = engine::Time::Now();
    if (now < _nextKnockbackAt) return;
    engine::Rigidbody2D* body = player->gameObject().GetComponent<engine::Rigidbody2D>();
    if (!body || !body->Simulated() || body->Type() != engine::Rigidbody2D::BodyType::Dynamic)
        return;
    // Set only once the body is known to be movable, so a touch that cannot push does not use up
    // the gap.
    _nextKnockbackAt = now + KnockbackGap;
    const engine::SpriteRenderer* wheel = _wheel.Get();
    float dx = player->transform().Position().x - (wheel ? wheel->transform().Position().x : 0);
    // Right under the blade: pushed the way the blade is going.
    if (std::fabs(dx) < UnderBlade) dx = std::cos(_phase + _clock * _speed);
    const float k = RunModifiers::CurrentFactor(&RunModifiers::Knockback);
    const Vec2 velocity{dx >= 0 ? KnockSideways * k : -KnockSideways * k, KnockDown * k};
    // With a rope gun present the push goes through it instead of being set on the body directly.
    if (RopeGun* rope = player->gameObject().GetComponent<RopeGun>()) {
        rope->KnockAway(velocity);
    } else {
        body->SetVelocity(velocity);
    }
}

// Starts the flash that Advance counts down and Refresh turns into the blade's tint.
void MovingSaw::ShowHit(PlayerHealth* player) {
    _impactLeft = ImpactSeconds;
    if (player) player->ShowImpact();
    if (engine::Camera* camera = MainCamera::Find()) {
        if (auto* follow = camera->gameObject().GetComponent<FollowCamera>())
            follow->Shake(CameraShake);
    }
}

}  // namespace plimo
