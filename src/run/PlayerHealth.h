#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "course/DamageSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace plimo {

class RopeGun;
class RunModifiers;

// The creature's health, in hearts. Hits from hazards, the hand, cards and missed shots take
// it down; a hit is followed by a short invulnerability shown by blinking; at zero the creature
// dies until the run pays for a revive.
class PlayerHealth : public engine::Component {
  public:
    static constexpr int StartingHits = 3;
    // What the invincibility test switch turns a hit into.
    static constexpr float TestSwitchIframes = 0.6f;
    static constexpr float MinIframes = 0.2f;
    static constexpr float ImpactFlashSeconds = 0.22f;
    // Unscaled seconds a hit must follow the last one to vibrate again.
    static constexpr float VibrationGap = 0.5f;
    static constexpr float MinMaxHealth = 1;
    static constexpr float MinDamageFactor = 0.2f;
    static constexpr float LowestDamageTaken = 0.35f;
    static constexpr float HighestDamageTaken = 2.2f;

    // The device vibration; tests watch it here.
    static inline std::function<void()> Vibrator;

    void OnCreate() override;
    void OnUpdate() override;

    float Current() const { return current_; }
    float MaxHealth() const { return _maxHealth; }
    bool IsDead() const { return isDead_; }
    bool IsInvincible() const { return isInvincible_; }
    const std::string& DeathReason() const { return deathReason_; }
    float LastDamageAmount() const { return lastDamageAmount_; }
    float LastDamageTime() const { return lastDamageTime_; }
    // 1 right after an impact, fading to 0 over ImpactFlashSeconds of game time.
    float ImpactFlash() const;

    void TakeDamage(float amount, bool canBypassIframes, std::string_view reason,
                    DamageSource source);
    void Heal(float amount);
    // Pays health for a card; never kills.
    void SpendHealth(float amount);
    void AddMaxHealth(float amount);
    void MultiplyDamageTaken(float multiplier);
    void GiveIframes(float duration);
    void EndIframes();
    void ShowImpact();
    void Kill(std::string_view reason);
    void Revive(float iframes);

    // Scene tuning.
    void SetMaxHealth(float health) { _maxHealth = health; }
    void SetIframeDuration(float seconds) { _iframeDuration = seconds; }
    void SetBlinkInterval(float seconds) { _blinkInterval = seconds; }

  private:
    RunModifiers* Modifiers();
    RopeGun* Rope();
    float HitIframes();
    void BeginIframes(float duration);
    void StopBlink();
    engine::Routine Blink();
    void Vibrate();
    void Die();
    void CollectSprites();
    void SetVisible(bool visible);

    float _maxHealth = StartingHits;
    float _iframeDuration = 1;
    float _blinkInterval = 0.08f;
    engine::Ref<engine::Rigidbody2D> _playerRigidbody;
    engine::Ref<engine::MeshRenderer> _playerRenderer;
    // The creature's sprites, each with whether it showed before the blink or death hid it,
    // so that showing again brings back only those: a sprite the look keeps hidden stays so.
    struct BlinkSprite {
        engine::Ref<engine::SpriteRenderer> sprite;
        bool shown = true;
    };
    std::vector<BlinkSprite> _playerSprites;
    bool _hidden = false;
    engine::RoutineHandle _iframeRoutine;
    float _damageTakenMul = 1;
    float _lastImpactAt = -100;
    float _iframeUntil = 0;
    float current_ = StartingHits;
    bool isDead_ = false;
    bool isInvincible_ = false;
    std::string deathReason_;
    float lastDamageAmount_ = 0;
    float lastDamageTime_ = -100;
    bool _reviveGuard = false;
};

}  // namespace plimo
