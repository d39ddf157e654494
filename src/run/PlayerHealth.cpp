/*
 * Keeps the creature's health and decides what a hit, a heal, a kill and a revive do to it. A hit
 * has to pass the invincibility checks and the modifiers' shield before it lowers the health;
 * unless it bypasses invulnerability, it then starts a blink whose routine holds the next one
 * until a deadline. Death and revive switch the rope, the motor and the body's simulation
 * together. Blinking, dying and reviving share one hidden flag and one sprite list, so the picture
 * has to be shown and hidden through SetVisible.
 */
#include "run/PlayerHealth.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/input/Device.h"
#include "run/PlayerMotor.h"
#include "run/PreviewDots.h"
#include "run/RopeGun.h"
#include "run/RunModifiers.h"
#include "services/GameTables.h"
#include "services/PlimoAudio.h"
#include "services/PlimoPreferences.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Time;

constexpr float HealCooldown = 0.5f;
constexpr float HealVolume = 0.8f;
// A heal this large is worth a sound; smaller trickles stay quiet.
constexpr float AudibleHeal = 0.999f;

struct HitSound {
    const char* name;
    float volume;
    float pitchJitter;
    float cooldown;
};

HitSound SoundOf(DamageSource source) {
    switch (source) {
        case DamageSource::Hand:
            return {Sfx::HandDamage, 0.7f, 0.08f, 0.4f};
        case DamageSource::Saw:
            return {Sfx::SawHit, 0.8f, 0, PlimoAudio::DefaultCooldown};
        case DamageSource::Laser:
            return {Sfx::LaserHit, 0.8f, 0, PlimoAudio::DefaultCooldown};
        case DamageSource::Rock:
            return {Sfx::RockImpact, 0.85f, 0, PlimoAudio::DefaultCooldown};
        case DamageSource::Debuff:
            return {Sfx::Hurt, 0.5f, 0, PlimoAudio::DefaultCooldown};
        default:
            return {Sfx::Hurt, 0.9f, 0.06f, PlimoAudio::DefaultCooldown};
    }
}

void Play(const char* name, float volume = 1, float cooldown = PlimoAudio::DefaultCooldown) {
    PlimoAudio::Play(name, volume, 0, cooldown);
}

}  // namespace

void PlayerHealth::OnCreate() {
    current_ = _maxHealth;
    _playerRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    engine::MeshRenderer* mesh = gameObject().GetComponent<engine::MeshRenderer>();
    _playerRenderer = mesh ? mesh : gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    CollectSprites();
}

// The modifiers and the rope are looked up when needed: they know the health too, and none of
// them keeps a handle on the others.
RunModifiers* PlayerHealth::Modifiers() {
    return gameObject().GetComponent<RunModifiers>();
}

RopeGun* PlayerHealth::Rope() {
    return gameObject().GetComponent<RopeGun>();
}

void PlayerHealth::OnUpdate() {
    if (!_reviveGuard) return;
    if (!isInvincible_) {
        _reviveGuard = false;
        return;
    }
    // A revive shields the creature only until it launches again.
    if (const RopeGun* rope = Rope(); rope && rope->IsBodyFlying()) EndIframes();
}

// An impact 0.11 s ago gives 1 - 0.11 / 0.22 = 0.5. The starting time of -100 clamps to 0, so a
// new creature doesn't flash.
float PlayerHealth::ImpactFlash() const {
    return engine::Mathf::Clamp01(1 - (Time::Now() - _lastImpactAt) / ImpactFlashSeconds);
}

// The floor applies after the bonus: -0.9 on the default 1 s gives 0.2 s, not 0.1 s.
float PlayerHealth::HitIframes() {
    const RunModifiers* modifiers = Modifiers();
    return std::max(_iframeDuration + (modifiers ? modifiers->IframeBonus() : 0.f), MinIframes);
}

void PlayerHealth::TakeDamage(float amount, bool canBypassIframes, std::string_view reason,
                              DamageSource source) {
    if (amount <= 0 || isDead_) return;
    // The test switch swallows bypassing hits too. Flash and blink start only when no
    // invulnerability is running, so steady contact doesn't keep prolonging it.
    if (PlimoPreferences::Invincible()) {
        if (!isInvincible_) {
            _lastImpactAt = Time::Now();
            BeginIframes(TestSwitchIframes);
        }
        return;
    }
    if (isInvincible_ && !canBypassIframes) return;

    RunModifiers* modifiers = Modifiers();
    // Asked only about hits that got past the invulnerability, so an ignored hit can't use up a
    // shield. An absorbed hit grants invulnerability even if it was a bypassing one.
    if (modifiers && modifiers->AbsorbHit(source)) {
        Play(Sfx::ShieldBlock);
        _lastImpactAt = Time::Now();
        BeginIframes(HitIframes());
        return;
    }

    const float before = current_;
    const float loss =
        (modifiers ? modifiers->DamageMultiplier(source) : 1.f) * _damageTakenMul * amount;
    current_ = std::max(current_ - loss, 0.f);
    // Records what was really lost: a loss of 1.5 at a health of 1 counts as 1.
    lastDamageAmount_ = before - current_;
    engine::Log::Info(engine::Format::Apply("[PlayerHealth] hit: -{0} ({1}/{2})", lastDamageAmount_,
                                            current_, _maxHealth));

    const HitSound sound = SoundOf(source);
    PlimoAudio::Play(sound.name, sound.volume, sound.pitchJitter, sound.cooldown);
    // Must run before lastDamageTime_ is renewed: Vibrate measures the gap from the previous hit,
    // and a fresh time would make every hit look too soon.
    Vibrate();
    lastDamageTime_ = Time::UnscaledNow();

    if (!canBypassIframes) BeginIframes(HitIframes());
    // The modifiers queue their hit care for hazard hits only.
    if (modifiers) modifiers->OnHit(source);

    if (current_ <= 0) {
        if (!reason.empty()) {
            deathReason_ = reason;
        } else {
            deathReason_ = canBypassIframes ? GameTables::Text("death_hand", "손")
                                            : GameTables::Text("death_unknown", "사망");
        }
        Die();
    }
}

void PlayerHealth::Vibrate() {
    if (!PlimoPreferences::Vibration()) return;
    if (Time::UnscaledNow() - lastDamageTime_ < VibrationGap) return;
    if (Vibrator) {
        Vibrator();
    } else {
        engine::Device::Vibrate();
    }
}

void PlayerHealth::Heal(float amount) {
    if (isDead_) return;
    const float before = current_;
    current_ = std::min(current_ + amount, _maxHealth);
    // Compares the health gained, not the amount offered: 1 heart at 2.5 of 3 adds 0.5 and stays
    // silent.
    if (current_ - before >= AudibleHeal) Play(Sfx::Heal, HealVolume, HealCooldown);
}

void PlayerHealth::SpendHealth(float amount) {
    if (isDead_) return;
    current_ = std::max(current_ - std::max(amount, 0.f), 1.f);
}

void PlayerHealth::AddMaxHealth(float amount) {
    _maxHealth = std::max(_maxHealth + amount, MinMaxHealth);
    // A raise also adds to the current health, a cut only trims it: 2 of 3 becomes 3 of 4 with +1,
    // but 2 of 2 with -1.
    current_ =
        amount > 0 ? std::min(current_ + amount, _maxHealth) : std::min(current_, _maxHealth);
}

void PlayerHealth::MultiplyDamageTaken(float multiplier) {
    _damageTakenMul = std::clamp(std::max(multiplier, MinDamageFactor) * _damageTakenMul,
                                 LowestDamageTaken, HighestDamageTaken);
}

// Never shortens a running shield: with 1 s left, 0.6 s is ignored and 1.5 s moves the deadline.
void PlayerHealth::GiveIframes(float duration) {
    if (isInvincible_ && _iframeUntil >= Time::Now() + duration) return;
    BeginIframes(duration);
}

// Sets the deadline anew, even to an earlier one, and drops the revive guard.
void PlayerHealth::BeginIframes(float duration) {
    _reviveGuard = false;
    _iframeUntil = Time::Now() + duration;
    StopBlink();
    _iframeRoutine = StartRoutine(Blink());
}

// Stops only the routine. isInvincible_ and the visibility stay as the last blink step left them,
// so the caller must settle both or start a new blink.
void PlayerHealth::StopBlink() {
    if (_iframeRoutine) StopRoutine(_iframeRoutine);
    _iframeRoutine = {};
}

// The deadline is checked once per blink step, so invulnerability can outlast it by about a step:
// 0.2 s with steps of 0.08 s ends near 0.24 s.
engine::Routine PlayerHealth::Blink() {
    isInvincible_ = true;
    bool hidden = false;
    for (;;) {
        if (Time::Now() >= _iframeUntil || isDead_) {
            if (!isDead_) SetVisible(true);
            _iframeRoutine = {};
            isInvincible_ = false;
            co_return;
        }
        hidden = !hidden;
        SetVisible(!hidden);
        co_await engine::WaitSeconds{_blinkInterval};
    }
}

void PlayerHealth::EndIframes() {
    _reviveGuard = false;
    StopBlink();
    _iframeUntil = Time::Now();
    isInvincible_ = false;
    if (!isDead_) SetVisible(true);
}

void PlayerHealth::ShowImpact() {
    _lastImpactAt = Time::Now();
}

// Goes past invulnerability, shield and test switch. The reason is stored first because Die logs
// it.
void PlayerHealth::Kill(std::string_view reason) {
    if (isDead_) return;
    deathReason_ = reason;
    current_ = 0;
    Die();
}

void PlayerHealth::Die() {
    isDead_ = true;
    Play(Sfx::Death);
    current_ = 0;
    engine::Log::Info("[PlayerHealth] dead: " + deathReason_);
    if (RopeGun* rope = Rope()) {
        rope->EndShot();
        rope->SetEnabled(false);
    }
    if (PlayerMotor* motor = gameObject().GetComponent<PlayerMotor>()) motor->SetEnabled(false);
    if (engine::Rigidbody2D* body = _playerRigidbody.Get()) {
        body->SetVelocity({0, 0});
        body->SetSimulated(false);
    }
    StopBlink();
    isInvincible_ = false;
    CollectSprites();
    SetVisible(false);
}

void PlayerHealth::Revive(float iframes) {
    if (!isDead_) return;
    deathReason_.clear();
    isDead_ = false;
    current_ = _maxHealth;
    engine::Log::Info("[PlayerHealth] revived");
    if (RopeGun* rope = Rope()) rope->SetEnabled(true);
    if (PlayerMotor* motor = gameObject().GetComponent<PlayerMotor>()) motor->SetEnabled(true);
    if (engine::Rigidbody2D* body = _playerRigidbody.Get()) {
        body->SetVelocity({0, 0});
        body->SetSimulated(true);
    }
    CollectSprites();
    SetVisible(true);
    BeginIframes(iframes);
    // Set after BeginIframes, which clears it.
    _reviveGuard = true;
}

void PlayerHealth::CollectSprites() {
    std::vector<BlinkSprite> found;
    for (engine::SpriteRenderer* sprite :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The aim preview is not part of the creature's picture: it must not blink with it.
        if (sprite->gameObject().Name() == PreviewDots::DotName) continue;
        bool shown = sprite->Enabled();
        // While the picture is hidden, a known sprite is disabled by SetVisible itself. Its
        // remembered flag is kept, as trusting Enabled() here would leave it hidden after the next
        // show.
        for (const BlinkSprite& known : _playerSprites) {
            if (known.sprite.Get() == sprite && _hidden) shown = known.shown;
        }
        found.push_back({sprite, shown});
    }
    _playerSprites = std::move(found);
}

void PlayerHealth::SetVisible(bool visible) {
    // Returns when nothing changes: a second hide would read the already disabled renderers and
    // overwrite shown with false.
    if (visible == !_hidden) return;
    _hidden = !visible;
    bool any = false;
    for (BlinkSprite& entry : _playerSprites) {
        if (engine::SpriteRenderer* renderer = entry.sprite.Get()) {
            if (!visible) entry.shown = renderer->Enabled();
            renderer->SetEnabled(visible && entry.shown);
            any = true;
        }
    }
    if (!any) {
        if (engine::MeshRenderer* mesh = _playerRenderer.Get()) mesh->SetEnabled(visible);
    }
}

}  // namespace plimo
