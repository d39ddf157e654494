/*
 * Runs a single rock drop: it waits for the player to come within range, shows a warning in the
 * player's column, then lets the rock fall until it hits or leaves the view. Configure builds the
 * warning and the body, both hidden. Advance then carries the state forward through _triggered,
 * _falling and _finished, with Trigger, StartFall and Finish making the changes. _clock serves
 * first the warning and then the fall.
 */
#include "course/FallingRock.h"

#include <algorithm>
#include <string>

#include "course/ObstacleContact.h"
#include "course/ObstacleVisuals.h"
#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "run/PlayerHealth.h"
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
constexpr float BarTop = 5.5f;
constexpr Vec2 BarScale{0.07f, 0.5f};
constexpr float ArrowY = -5.8f;
constexpr Vec2 ArrowScale{0.7f, 0.7f};
constexpr float ArrowRotation = -90;  // the triangle points right; this turns it down
constexpr float BodyScale = 1.05f;
constexpr float MacaronWidth = 1.35f;
constexpr float ColliderRadius = 0.47f;
constexpr float MinScale = 0.01f;
constexpr float WarningVolume = 0.8f;
constexpr float FallVolume = 0.7f;

}  // namespace

void FallingRock::Configure(const ObstacleVisuals& visuals, PlayerHealth* player, float difficulty,
                            float damage) {
    _player = player;
    _hits.reserve(HitCapacity);
    // Difficulty is clamped to 0 to 1, so the warning shrinks by WarningPerDifficulty at most.
    _warningDuration = BaseWarning - WarningPerDifficulty * Mathf::Clamp01(difficulty);
    const std::shared_ptr<const PlimoVisualTheme> theme = PlimoVisualTheme::Current();
    const Color warning = theme ? theme->dropWarning : WarningColor;

    engine::GameObject* group = engine::GameObject::Create("DropWarning", &gameObject());
    for (int i = 0; i < WarningBars; ++i) {
        visuals.Draw(&group->transform(), "Bar " + std::to_string(i),
                     {0, BarTop - static_cast<float>(i)}, BarScale, warning);
    }
    visuals
        .Draw(&group->transform(), "Arrow", {0, ArrowY}, ArrowScale, warning, visuals.Triangle())
        ->transform()
        .SetLocalRotation(ArrowRotation);
    group->SetActive(false);
    _warning = group;

    engine::SpriteRenderer* body =
        visuals.Draw(&transform(), "Rock", {0, BodyRise}, {BodyScale, BodyScale},
                     visuals.UsesFigmaArt() ? Color::White() : PlainRockColor, visuals.Rock());
    // The dessert set's macaron stands in for the rock when it is there (no warning when not).
    const bool hasMacaron =
        engine::Resources::Resolve(MacaronArt, engine::ResourceLoader<engine::Sprite>::kExtensions)
            .has_value();
    if (auto macaron = hasMacaron ? engine::Resources::Load<engine::Sprite>(MacaronArt) : nullptr) {
        // Read the bounds before the next line moves the pointer away.
        const float scale = MacaronWidth / macaron->Bounds().width;
        body->SetSprite(std::move(macaron));
        body->SetColor(Color::White());
        body->transform().SetLocalScale({scale, scale});
        body->gameObject().SetName("Macaron");
    }
    const float scaleX = body->transform().LocalScale().x;
    auto* circle = body->gameObject().AddComponent<engine::CircleCollider2D>();
    circle->SetIsTrigger(true);
    // The radius is in the body's local units, so dividing by its scale keeps the size the same
    // for either picture: at scale 0.5 the radius is 0.987, which comes to about 0.49 once scaled.
    // MinScale keeps a zero scale from dividing by zero.
    circle->SetRadius(ColliderRadius / std::max(MinScale, scaleX) * BodyScale);
    _rockCollider = circle;
    auto* contact = body->gameObject().AddComponent<ObstacleContact>();
    contact->Configure(damage, GameTables::Text("death_rock", "낙하하는 바위"), false,
                       DamageSource::Rock);
    _contact = contact;
    body->gameObject().SetActive(false);
    _rock = &body->gameObject();
}

// Worked out anew on each call, so a modifier that changes during the warning still counts.
// MinWarning is the floor however small the factor gets.
float FallingRock::WarningSeconds() const {
    return std::max(MinWarning,
                    _warningDuration * RunModifiers::CurrentFactor(&RunModifiers::RockWarning));
}

engine::Transform* FallingRock::WarningGroup() const {
    engine::GameObject* group = _warning.Get();
    return group ? &group->transform() : nullptr;
}

engine::Transform* FallingRock::Body() const {
    engine::GameObject* body = _rock.Get();
    return body ? &body->transform() : nullptr;
}

ObstacleContact* FallingRock::Contact() const {
    return _contact.Get();
}

// Ends the drop for good: nothing here clears _finished, and Advance returns at once from then on.
void FallingRock::Finish() {
    _finished = true;
    if (engine::GameObject* group = _warning.Get()) group->SetActive(false);
    if (engine::GameObject* body = _rock.Get()) body->SetActive(false);
}

void FallingRock::OnUpdate() {
    if (!ObstacleContact::RunIsActive()) return;
    Advance(engine::Time::Delta());
}

void FallingRock::Advance(float dt) {
    const PlayerHealth* player = _player.Get();
    if (_finished || !player || player->IsDead()) return;
    if (!_triggered) {
        // Positive while the rock's object is above the player.
        const float dy = transform().Position().y - player->transform().Position().y;
        if (dy < TriggerBelow || dy > TriggerAbove) return;
        Trigger(*player);
    }
    _clock += dt;
    if (!_falling) {
        // The fall begins with the next frame, from where it was put.
        if (_clock >= WarningSeconds()) StartFall();
        return;
    }

    engine::GameObject* body = _rock.Get();
    if (!body) return;
    // Speed grows before the step is taken and is capped before the RockSpeed factor, so that
    // factor can push the real fall past MaxSpeed.
    _speed = std::min(MaxSpeed, _speed + Acceleration * dt);
    const float step = dt * _speed * RunModifiers::CurrentFactor(&RunModifiers::RockSpeed);
    const Vec2 at = body->transform().Position().xy();
    // Sweeps the whole step from the current place before moving, so a fast rock cannot jump over
    // the player between two frames.
    engine::Physics2D::CircleCastAll(at, CastRadius, {0, -1}, step, _hits);
    for (const engine::RaycastHit2D& hit : _hits) {
        const engine::Collider2D* collider = hit.collider.Get();
        // The sweep starts inside the rock's own collider, which must not count as a hit.
        if (!collider || collider == _rockCollider.Get()) continue;
        PlayerHealth* health = collider->gameObject().GetComponentInParent<PlayerHealth>();
        if (!health) continue;
        // Clearing the list ends the use of hit and of the loop, so this branch has to return.
        _hits.clear();
        if (ObstacleContact* contact = _contact.Get()) contact->Hurt(health);
        Finish();
        return;
    }
    _hits.clear();

    const engine::Camera* camera = MainCamera::Find();
    // The fall ends some way below the visible area, or below the player when there is no
    // orthographic camera.
    const float floor =
        camera && camera->Orthographic()
            ? camera->transform().Position().y - camera->OrthographicSize() - BelowView
            : player->transform().Position().y - FloorWithoutCamera;
    // Tests the place before this step. The time limit ends a fall that does not get to the floor,
    // for example while the view keeps moving down.
    if (at.y < floor || _clock > MaxFallSeconds) {
        Finish();
        return;
    }
    body->transform().SetPosition({at.x, at.y - step, body->transform().Position().z});
    body->transform().SetLocalRotation(body->transform().LocalRotation() + SpinDegrees * dt);
}

// Fixes the column once, from where the player is now; later steps keep that x, so the player can
// move out of the way. The clamp keeps the column within ColumnLimit on both sides.
void FallingRock::Trigger(const PlayerHealth& player) {
    _triggered = true;
    const engine::Vec3 self = transform().Position();
    const engine::Vec3 target = player.transform().Position();
    const float x = Mathf::Clamp(target.x, -ColumnLimit, ColumnLimit);
    if (engine::GameObject* group = _warning.Get()) {
        group->transform().SetPosition({x, self.y, 0});
        group->SetActive(true);
    }
    // Takes the higher of the two heights, so the rock starts at least BodyAbovePlayer over the
    // player. The body is still inactive, so the move is not seen.
    if (engine::GameObject* body = _rock.Get())
        body->transform().SetPosition(
            {x, std::max(self.y + BodyRise, target.y + BodyAbovePlayer), 0});
    PlimoAudio::Play(Sfx::RockWarning, WarningVolume, 0, PlimoAudio::DefaultCooldown);
}

void FallingRock::StartFall() {
    // Starts from zero again, because from here on the clock is compared with MaxFallSeconds.
    _clock = 0;
    _falling = true;
    if (engine::GameObject* group = _warning.Get()) group->SetActive(false);
    engine::GameObject* body = _rock.Get();
    if (!body) return;
    if (const engine::Camera* camera = MainCamera::Find(); camera && camera->Orthographic()) {
        const float top = camera->transform().Position().y + camera->OrthographicSize() + AboveView;
        const engine::Vec3 at = body->transform().Position();
        // Only lifts the rock to just above the view; one that is already higher stays there and
        // takes longer to come into sight.
        if (at.y < top) body->transform().SetPosition({at.x, top, at.z});
    }
    // Switched on after the move, so it does not show or touch anything at its old place.
    body->SetActive(true);
    _speed = StartSpeed;
    PlimoAudio::Play(Sfx::RockFall, FallVolume, 0, PlimoAudio::DefaultCooldown);
}

}  // namespace plimo
