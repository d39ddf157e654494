#pragma once

#include <string_view>
#include <vector>

#include "course/DamageSource.h"
#include "engine/Component.h"
#include "services/AugmentRow.h"

namespace plimo {

class PlayerHealth;
class RopeGun;

// Everything the chosen cards change in one run. A card's effects either move the factors and
// healing values kept here, which health, hazards and the hand read when they act, or tune the
// rope, the health or the hand directly. It also runs what fires over time: regeneration, the
// care queued after a hazard hit, healing on catches and new floors, shield charges and the
// catch tax. Cards only accumulate; a new run starts from the defaults.
class RunModifiers : public engine::Component {
  public:
    // Every factor a card multiplies stays within these.
    static constexpr float MinFactor = 0.35f;
    static constexpr float MaxFactor = 2.5f;
    static constexpr float LowHealthShare = 0.35f;
    static constexpr float LongCatchDistance = 5;
    // The window of catch vulnerability, and the delay of the care after a hit.
    static constexpr float AfterEventSeconds = 1.25f;
    static constexpr float MaxQueuedCare = 0.6f;
    static constexpr float MinHitCare = 0.001f;
    static constexpr float CatchTax = 0.15f;
    static constexpr int MaxShieldCharges = 2;
    static constexpr const char* DebuffReason = "디버프";

    // The modifiers of the running loop, or null.
    static RunModifiers* Current();
    // One factor of the running loop's modifiers, read by the hazards; 1 without modifiers.
    static float CurrentFactor(float (RunModifiers::*factor)() const);
    // clamp(value * amount, MinFactor, MaxFactor).
    static float Scale(float value, float amount);
    static bool IsHazard(DamageSource source);

    void OnUpdate() override;

    // --- factors and state the other parts read ---
    float HandDamage() const { return _handDamage; }
    float HazardDamage() const { return _hazardDamage; }
    float SawDamage() const { return _sawDamage; }
    float LowHealthDamage() const { return _lowHealthDamage; }
    float HandCap() const { return _handCap; }
    float AimingHand() const { return _aimingHand; }
    float LowHealthHand() const { return _lowHealthHand; }
    float SawSpeed() const { return _sawSpeed; }
    float SawSize() const { return _sawSize; }
    float Knockback() const { return _knockback; }
    float LaserWarning() const { return _laserWarning; }
    float LaserActive() const { return _laserActive; }
    float RockWarning() const { return _rockWarning; }
    float RockSpeed() const { return _rockSpeed; }
    float GapBonus() const { return _gapBonus; }
    float IframeBonus() const { return _iframeBonus; }
    int ShieldCharges() const { return _shieldCharges; }
    int Revision() const { return _revision; }
    // The cards applied, in order.
    const std::vector<AugmentRow>& Applied() const { return _applied; }
    float Regen() const { return _regen; }
    float CatchVulnerability() const { return _catchVulnerability; }
    float QueuedCare() const { return _queuedCare; }
    int CatchCount() const { return _catchCount; }

    // Scene tuning and tests.
    void SetShieldCharges(int charges) { _shieldCharges = charges; }
    void SetIframeBonus(float seconds) { _iframeBonus = seconds; }

    bool IsAiming() const;
    bool IsLowHealth() const;

    // --- cards ---
    // Applies every effect of the card in order and records it. An effect naming a stat this
    // game does not know is reported once and skipped; the card's other effects still apply.
    void Apply(const AugmentRow& row);
    // False for a stat name this game does not know.
    bool ApplyEffect(std::string_view stat, float amount);

    // --- what the health, the rope and the run call ---
    float DamageMultiplier(DamageSource source) const;
    // A hazard hit or a miss taken by a shield charge instead of the health.
    bool AbsorbHit(DamageSource source);
    // Queues the hit care after a hazard hit.
    void OnHit(DamageSource source);
    void OnCatch(float distance, float error);
    // Virtual so that a run's floors can be watched (the tests count them).
    virtual void OnFloorReached();
    // Heals a positive amount; a negative one hurts through invulnerability, and never while
    // dead.
    void ChangeHealth(float amount);

  private:
    // The health and the rope on the same object, asked for when needed: either may come or go.
    PlayerHealth* Health() const;
    RopeGun* Rope() const;
    bool ApplyHandEffect(std::string_view stat, float amount);
    bool ApplyRopeEffect(std::string_view stat, float amount);
    bool ApplyHealthEffect(std::string_view stat, float amount);

    float _handDamage = 1;
    float _hazardDamage = 1;
    float _sawDamage = 1;
    float _lowHealthDamage = 1;
    float _handCap = 1;
    float _aimingHand = 1;
    float _lowHealthHand = 1;
    float _sawSpeed = 1;
    float _sawSize = 1;
    float _knockback = 1;
    float _laserWarning = 1;
    float _laserActive = 1;
    float _rockWarning = 1;
    float _rockSpeed = 1;
    float _gapBonus = 0;
    float _iframeBonus = 0;
    int _shieldCharges = 0;
    int _revision = 0;
    std::vector<AugmentRow> _applied;
    float _regen = 0;
    float _catchHealth = 0;
    float _floorHealth = 0;
    float _hitCare = 0;
    float _longCatchHealth = 0;
    float _preciseCatchHealth = 0;
    float _offCenterCatchHealth = 0;
    float _catchGrace = 0;
    float _catchVulnerability = 1;
    float _vulnerableUntil = 0;
    float _careDelay = 0;
    float _queuedCare = 0;
    int _catchCount = 0;
    int _shieldEvery = 0;
    int _taxEvery = 0;
};

}  // namespace plimo
