/*
 * Drives a beam that sways from side to side while it cycles through warning, firing and rest.
 * Configure has to run first, as it draws the beam with its hurt box and emitters and gathers the
 * renderers; without a beam the updates do nothing. Advance moves the clocks, steps the stage and
 * has Refresh set colour and place, then the late update fades the parts near the HUD. The beam
 * hurts only while it is firing and shown strongly enough.
 */
#include "course/MovingLaser.h"

#include <algorithm>
#include <cmath>

#include "course/ObstacleContact.h"
#include "course/ObstacleVisuals.h"
#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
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

constexpr float BaseSpeed = 0.7f;
constexpr float SpeedPerDifficulty = 0.55f;
constexpr float BaseActive = 1.4f;
constexpr float ActivePerDifficulty = 0.7f;
constexpr float BaseLength = 2.8f;
constexpr float LengthPerDifficulty = 1.3f;
constexpr Vec2 CoreScale{0.98f, 0.4f};
// The plain emitters: bars at the beam's ends, in the beam's units.
constexpr float PlainEmitterX = 0.5f;
constexpr Vec2 PlainEmitterScale{0.08f, 2.6f};
// Blink alpha: between 0.4 and 0.9.
constexpr float BlinkTop = 0.9f;
constexpr float BlinkMid = 0.5f;

}  // namespace

void MovingLaser::Configure(const ObstacleVisuals& visuals, float difficulty, float damage,
                            float phase) {
    // Clamped, so values outside 0 to 1 act as the ends. At 0.5 the speed is 0.975, the firing
    // time 1.75 s and the length 3.45.
    const float d = Mathf::Clamp01(difficulty);
    _speed = BaseSpeed + SpeedPerDifficulty * d;
    _activeDuration = BaseActive + ActivePerDifficulty * d;
    const float w = BaseLength + LengthPerDifficulty * d;
    _beamLength = w;
    // The sway moves the beam's centre, so half the beam, one fork and the margin come off the
    // shaft's half width. A beam too long for the shaft gets 0 and stays in the middle.
    _travel = std::max(0.f, ShaftHalfWidth - w / 2 - ForkLength - WallMargin);
    _phase = phase;

    engine::SpriteRenderer* beam =
        visuals.Draw(&transform(), "Beam", {0, 0}, {w, BeamHeight}, {1, 0, 0, 1});
    _beam = beam;
    // The box is the drawn beam itself (a unit square under the beam's scale), never whatever
    // the renderers around it happen to cover.
    auto* box = beam->gameObject().AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(true);
    _collider = box;
    auto* contact = beam->gameObject().AddComponent<ObstacleContact>();
    contact->Configure(damage, GameTables::Text("death_laser", "레이저"), false,
                       DamageSource::Laser);
    _contact = contact;

    // A child of the beam, so its scale is a share of the beam's: 98% of the length and 40% of the
    // height.
    _core = visuals.Draw(&beam->transform(), "Core", {0, 0}, CoreScale, Color::White());

    _theme = PlimoVisualTheme::Current();
    const Color emitter = _theme ? _theme->laserEmitterColor : EmitterColor;
    if (_theme && _theme->laserEmitter) {
        const engine::Rect bounds = _theme->laserEmitter->Bounds();
        const float ex = bounds.width / 2;
        const float ey = bounds.height / 2;
        // In the beam's own units its ends lie at -0.5 and 0.5; the fork's centre sits half a fork
        // beyond, with the length divided by w to undo the beam's scale.
        const float x = ForkLength / 2 / w + 0.5f;
        // Dividing by the beam's scale and by the sprite's own size gives the fork the same size
        // for any beam length.
        const Vec2 scale{ForkLength / w / (2 * ex), ForkHeight / BeamHeight / (2 * ey)};
        for (float side : {-1.f, 1.f}) {
            // Both ends use one sprite; the right one is mirrored by a negative x scale.
            engine::SpriteRenderer* fork = visuals.Draw(
                &beam->transform(), side < 0 ? "EmitterLeft" : "EmitterRight", {side * x, 0},
                {side < 0 ? scale.x : -scale.x, scale.y}, Color::White(), _theme->laserEmitter);
            fork->SetSortingOrder(EmitterOrder);
        }
    } else {
        for (float side : {-1.f, 1.f}) {
            visuals.Draw(&beam->transform(), side < 0 ? "EmitterLeft" : "EmitterRight",
                         {side * PlainEmitterX, 0}, PlainEmitterScale, emitter);
        }
    }

    // Gathered after all the drawing, so that the core and emitters fade along with the beam.
    _parts.clear();
    for (engine::SpriteRenderer* part :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        _parts.emplace_back(part);
    Refresh();
}

ObstacleContact* MovingLaser::Contact() const {
    return _contact.Get();
}

float MovingLaser::WarningSeconds() const {
    // The floor keeps a small run factor from shrinking the stage to nothing. The factor is read
    // anew each frame, so a change acts on a stage already under way.
    return std::max(MinStage,
                    WarningDuration * RunModifiers::CurrentFactor(&RunModifiers::LaserWarning));
}

float MovingLaser::FiringSeconds() const {
    return std::max(MinStage,
                    _activeDuration * RunModifiers::CurrentFactor(&RunModifiers::LaserActive));
}

void MovingLaser::OnUpdate() {
    // When the run is not active both clocks stand still, while the late update goes on fading.
    if (!ObstacleContact::RunIsActive() || !_beam) return;
    Advance(engine::Time::Delta());
}

void MovingLaser::Advance(float dt) {
    engine::SpriteRenderer* beam = _beam.Get();
    if (!beam) return;
    // _clock runs on across stages and drives sway and blink; _cycleClock holds only the time
    // spent in the current stage.
    _clock += dt;
    _cycleClock += dt;
    // Indexed by _stage, so the order must match the stage numbers.
    const float lengths[] = {WarningSeconds(), FiringSeconds(), RestDuration};
    // A long frame can pass through several stages, up to the limit; what is left waits for the
    // next frame.
    for (int i = 0; i < MaxStagesPerFrame && _cycleClock >= lengths[_stage]; ++i) {
        // Subtracted rather than zeroed, so 0.05 s of overshoot counts toward the next stage and
        // the cycle does not drift.
        _cycleClock -= lengths[_stage];
        _stage = (_stage + 1) % 3;
        const engine::Vec3 at = beam->transform().Position();
        if (_stage == Firing) {
            PlimoAudio::PlayAt(Sfx::LaserFire, at, FireVolume, 0, PlimoAudio::DefaultCooldown);
        } else if (_stage == Warning) {
            PlimoAudio::PlayAt(Sfx::LaserCharge, at, ChargeVolume, 0, PlimoAudio::DefaultCooldown);
        }
    }
    if (_stage == Firing) {
        PlimoAudio::RequestLoop(Sfx::LaserLoop,
                                LoopVolume * PlimoAudio::Proximity(beam->transform().Position()));
    }
    Refresh();
}

void MovingLaser::Refresh() {
    engine::SpriteRenderer* beam = _beam.Get();
    if (!beam) return;
    const bool firing = _stage == Firing;
    // With the last frame's fade, so that a beam under the HUD is not switched on and off again
    // within every frame.
    SetHurts(firing && _shown > ShownToHurt);
    if (engine::SpriteRenderer* core = _core.Get()) core->SetEnabled(firing);

    const Color firingColor = _theme ? _theme->laserFiring : FiringColor;
    const Color warningColor = (_theme ? _theme->laserWarning : WarningColor).WithAlpha(1);
    Color color = warningColor.WithAlpha(RestAlpha);
    if (_stage == Warning) {
        const float blink = BlinksPerSecond * _clock;
        // The fraction of the blink count gives a triangle wave: 0 yields alpha 0.4, 0.5 yields
        // 0.9 and 0.75 yields 0.65.
        const float c = blink - std::floor(blink);
        color = warningColor.WithAlpha(BlinkTop - std::fabs(c - BlinkMid));
    } else if (firing) {
        color = firingColor;
    }
    beam->SetColor(color);
    // Kept apart from the renderer's colour, so Fade starts from the unfaded value and its factor
    // does not pile up frame after frame.
    _beamAlpha = color.a;
    // The sine keeps the centre within _travel on either side; _phase shifts where the sway
    // starts.
    beam->transform().SetLocalPosition({_travel * std::sin(_clock * _speed + _phase), 0, 0});
}

// Has to follow Refresh, which writes the beam's unfaded colour and would otherwise undo the fade.
void MovingLaser::OnLateUpdate() {
    if (!_beam || _parts.empty()) return;
    Fade();
}

void MovingLaser::Fade() {
    engine::SpriteRenderer* beam = _beam.Get();
    if (!_camera) _camera = MainCamera::Find();
    // Without a camera the beam counts as fully shown.
    float fade = 1;
    if (const engine::Camera* camera = _camera.Get(); camera && beam) {
        const float v = camera->WorldToViewportPoint(beam->transform().Position()).y;
        // Falls from 1 at HudFadeFrom to 0 at HudFadeTo, in viewport height; midway between them
        // it is 0.5.
        fade = 1 - Mathf::Clamp01((v - HudFadeFrom) / (HudFadeTo - HudFadeFrom));
    }
    _shown = fade;
    for (const engine::Ref<engine::SpriteRenderer>& ref : _parts) {
        engine::SpriteRenderer* part = ref.Get();
        if (!part) continue;
        const float alpha = part == beam ? _beamAlpha * _shown : _shown;
        part->SetColor(part->GetColor().WithAlpha(alpha));
    }
    // Repeats the test from Refresh with this frame's fade, so the late update has the last word
    // on whether the beam hurts.
    SetHurts(_stage == Firing && _shown > ShownToHurt);
}

// Contact flag and box are switched together, so they cannot disagree about whether the beam
// hurts.
void MovingLaser::SetHurts(bool hurts) {
    if (ObstacleContact* contact = _contact.Get()) contact->SetIsDangerous(hurts);
    if (engine::BoxCollider2D* box = _collider.Get()) box->SetEnabled(hurts);
}

}  // namespace plimo
