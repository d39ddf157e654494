/*
 * Moves a damaging surface up the shaft and keeps a picture's top edge on it. Each frame OnUpdate
 * asks ChaseIsLive first; if the chase is on, it requests the loop sound, counts down a pause or
 * rises, and then checks for damage. Cards change the multipliers and the pause, which Rise, Hurt
 * and OnUpdate read.
 */
#include "run/RisingHand.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RunModifiers.h"
#include "services/GameTables.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo {

using engine::Mathf;
using engine::Time;

void RisingHand::OnCreate() {
    surfaceY_ = _startY;
    if (!_visual) {
        for (engine::Transform* child : transform().Children()) {
            if (child->gameObject().Name() == VisualName) {
                _visual = &child->gameObject();
                break;
            }
        }
    }
    RefreshVisual();
}

void RisingHand::SetRunning(bool running) {
    _isRunning = running;
    if (!running) RefreshVisual();
}

void RisingHand::ShiftSurface(float delta) {
    surfaceY_ += delta;
    RefreshVisual();
}

void RisingHand::MultiplySpeed(float multiplier) {
    // The lower bound applies to each factor, not to the product: 0.1 counts as 0.2, and a
    // following 0.5 brings the total to 0.1.
    _extraSpeedMul *= std::max(multiplier, MinCardFactor);
}

void RisingHand::MultiplyDamage(float multiplier) {
    _extraDamageMul *= std::max(multiplier, MinCardFactor);
}

void RisingHand::AddPause(float seconds) {
    _pauseRemaining = std::max(0.f, _pauseRemaining + seconds);
}

void RisingHand::Bind(PlayerHealth* health) {
    _playerHealth = health;
}

void RisingHand::RefreshVisual() {
    engine::GameObject* visual = _visual.Get();
    if (!visual) return;
    engine::Transform& t = visual->transform();
    engine::Vec3 at = t.Position();
    // The position is the picture's centre, so it sits half a height below the surface. The
    // absolute value keeps this right for a flipped picture.
    at.y = surfaceY_ - std::fabs(t.LocalScale().y) / 2;
    t.SetPosition(at);
}

bool RisingHand::ChaseIsLive() const {
    if (!_isRunning || !Chasing || Time::Scale() <= 0) return false;
    if (const GameLoop* loop = GameLoop::Current()) {
        if (!loop->IsPlaying() || loop->IsChoosingAugment()) return false;
    }
    const PlayerHealth* health = _playerHealth.Get();
    return !health || !health->IsDead();
}

void RisingHand::OnUpdate() {
    if (!ChaseIsLive()) return;
    PlayerHealth* health = _playerHealth.Get();
    RequestLoopSound(health);
    if (_pauseRemaining > 0) {
        // A pause stops the rise but not the damage: Hurt still runs below.
        _pauseRemaining = std::max(0.f, _pauseRemaining - Time::Delta());
    } else {
        Rise();
    }
    Hurt(health);
}

void RisingHand::RequestLoopSound(const PlayerHealth* health) const {
    const float d = health ? health->transform().Position().y - surfaceY_ : DistanceWithoutHealth;
    // The gain falls with distance: 0.7 at or below the surface, 0.41 at 5 units above, 0.12 from
    // 10 units on.
    const float t = Mathf::Clamp01(d / LoopReach);
    PlimoAudio::RequestLoop(Sfx::HandLoop, LoopGainNear - LoopGainDrop * t);
}

float RisingHand::RiseSpeed() const {
    const GameLoop* loop = GameLoop::Current();
    const float a = _speedPerHeight * static_cast<float>(loop ? loop->Height() : 0);
    const ModeRow* mode = GameTables::CurrentMode();
    const float m = mode ? mode->handSpeedMul : 1;
    const RunModifiers* modifiers = RunModifiers::Current();
    // The cap applies after the mode factor. With no mode or modifiers, height 100 gives 0.95 +
    // 1.8 = 2.75, while height 200 would give 4.55 and is held at 3.2.
    const float cap = _maxRiseSpeed * (modifiers ? modifiers->HandCap() : 1);
    return std::min(cap, m * (_riseSpeed + a));
}

void RisingHand::Rise() {
    float k = _extraSpeedMul;
    if (const RunModifiers* modifiers = RunModifiers::Current()) {
        if (modifiers->IsAiming()) k *= modifiers->AimingHand();
        if (modifiers->IsLowHealth()) k *= modifiers->LowHealthHand();
    }
    surfaceY_ += k * RiseSpeed() * SpeedScale * Time::Delta();
    RefreshVisual();
}

void RisingHand::Hurt(PlayerHealth* health) {
    if (!health || health->IsDead() || !Chasing) return;
    const engine::Collider2D* collider = health->gameObject().GetComponent<engine::Collider2D>();
    if (!collider || collider->Bounds().y > surfaceY_) return;
    const float now = Time::Now();
    if (now < _nextDamageAt || _damagePerSecond <= 0) return;
    const ModeRow* mode = GameTables::CurrentMode();
    const float rate = (mode ? mode->handDamageMul : 1) * _extraDamageMul * _damagePerSecond;
    // Each hit takes one point, so the rate sets the gap between hits: a rate of 2 waits 0.5 s.
    // The lower bound limits the wait to 100 s.
    _nextDamageAt = now + 1 / std::max(rate, MinDamageRate);
    health->TakeDamage(1, true, GameTables::Text("death_hand", "손"), DamageSource::Hand);
}

}  // namespace plimo
