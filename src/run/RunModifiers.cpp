/*
 * Turns the stats of picked cards into run rules and applies those rules as the run is played.
 * Apply sends each effect of a row through ApplyEffect, which either changes a factor or sum kept
 * here or forwards the amount to the motor, health, rope or hand. The kept values then feed the
 * damage multiplier, the hit, catch and floor events, and the per-frame update. Health changes
 * from those events and from the update go through ChangeHealth, which looks the health component
 * up again and stops once it is dead.
 */
#include "run/RunModifiers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "course/ObstacleContact.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/PlayerMotor.h"
#include "run/RisingHand.h"
#include "run/RopeGun.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Time;

// Infinite bounds let an unlimited sum share the clamp of the bounded ones: clamping a finite
// value between minus and plus infinity leaves it unchanged.
constexpr float Unbounded = std::numeric_limits<float>::infinity();

// The nearest integer, a half going to the even neighbour; held inside int.
// A card stat that is one tuning operation of a component.
template <class Target>
struct Operation {
    std::string_view name;
    void (Target::*op)(float);
};

// Whether the stat is one of the operations; it acts only when the target exists.
template <class Target, size_t N>
bool Dispatch(const Operation<Target> (&operations)[N], std::string_view stat, float amount,
              Target* target) {
    for (const Operation<Target>& o : operations) {
        if (o.name != stat) continue;
        // A missing target still counts as a known stat, so a card picked without that component
        // does nothing instead of being logged as unknown.
        if (target) (target->*o.op)(amount);
        return true;
    }
    return false;
}

// Reports a stat name once per process, so a broken card row does not flood the log.
void ReportUnknownStat(std::string_view stat) {
    // The set keeps its own string copies, because the view passed in may not outlive the card row
    // it points into.
    static std::set<std::string, std::less<>> reported;
    if (!reported.insert(std::string(stat)).second) return;
    engine::Log::Error("Unknown augment stat: " + std::string(stat));
}

}  // namespace

RunModifiers* RunModifiers::Current() {
    GameLoop* loop = GameLoop::Current();
    return loop ? loop->Modifiers() : nullptr;
}

// With no current modifiers the neutral factor 1 comes back, so a caller can multiply by the
// result without a null check.
float RunModifiers::CurrentFactor(float (RunModifiers::*factor)() const) {
    const RunModifiers* modifiers = Current();
    return modifiers ? (modifiers->*factor)() : 1;
}

float RunModifiers::Scale(float value, float amount) {
    return std::clamp(value * amount, MinFactor, MaxFactor);
}

// This is a range test on the enumerator order: a source placed between Hazard and Rock becomes a
// hazard for damage, shields and hit care alike.
bool RunModifiers::IsHazard(DamageSource source) {
    return source >= DamageSource::Hazard && source <= DamageSource::Rock;
}

PlayerHealth* RunModifiers::Health() const {
    return gameObject().GetComponent<PlayerHealth>();
}

RopeGun* RunModifiers::Rope() const {
    return gameObject().GetComponent<RopeGun>();
}

bool RunModifiers::IsAiming() const {
    const RopeGun* rope = Rope();
    return rope && rope->IsAiming();
}

// The share is inclusive, so health exactly at the threshold already counts as low.
bool RunModifiers::IsLowHealth() const {
    const PlayerHealth* health = Health();
    return health && health->Current() <= LowHealthShare * health->MaxHealth();
}

// --- cards ---

void RunModifiers::Apply(const AugmentRow& row) {
    for (const AugmentEffect& effect : row.AllEffects()) {
        if (!ApplyEffect(effect.stat, effect.amount)) ReportUnknownStat(effect.stat);
    }
    // The row is recorded even if one of its stats was unknown, and the revision rises once per
    // row, after its effects are in place, however many effects it has.
    _applied.push_back(row);
    _revision += 1;
}

bool RunModifiers::ApplyEffect(std::string_view stat, float amount) {
    struct Factor {
        std::string_view name;
        float RunModifiers::*field;
        float lo;
        float hi;
    };
    // Two stat names may share a field: handResist and handDamageTaken both multiply _handDamage,
    // so their cards stack.
    static constexpr Factor factors[] = {
        {"handResist", &RunModifiers::_handDamage, MinFactor, MaxFactor},
        {"handDamageTaken", &RunModifiers::_handDamage, MinFactor, MaxFactor},
        {"hazardDamage", &RunModifiers::_hazardDamage, MinFactor, MaxFactor},
        {"sawDamage", &RunModifiers::_sawDamage, MinFactor, MaxFactor},
        {"lowHealthDamage", &RunModifiers::_lowHealthDamage, MinFactor, MaxFactor},
        {"handCap", &RunModifiers::_handCap, MinFactor, MaxFactor},
        {"aimingHand", &RunModifiers::_aimingHand, MinFactor, MaxFactor},
        {"lowHealthHand", &RunModifiers::_lowHealthHand, MinFactor, MaxFactor},
        {"sawSpeed", &RunModifiers::_sawSpeed, MinFactor, MaxFactor},
        {"laserWarning", &RunModifiers::_laserWarning, MinFactor, MaxFactor},
        {"laserActive", &RunModifiers::_laserActive, MinFactor, MaxFactor},
        {"rockWarning", &RunModifiers::_rockWarning, MinFactor, MaxFactor},
        {"rockSpeed", &RunModifiers::_rockSpeed, MinFactor, MaxFactor},
        {"catchVulnerability", &RunModifiers::_catchVulnerability, MinFactor, MaxFactor},
        {"sawSize", &RunModifiers::_sawSize, 0.65f, 1.35f},
        {"knockback", &RunModifiers::_knockback, 0.4f, 1.8f},
    };
    // Added to the field, then held in the bounds.
    static constexpr Factor sums[] = {
        {"regen", &RunModifiers::_regen, -0.09f, 0.09f},
        {"iframes", &RunModifiers::_iframeBonus, -0.6f, 1.0f},
        {"gapWidth", &RunModifiers::_gapBonus, -0.6f, 1.5f},
        {"catchHealth", &RunModifiers::_catchHealth, -Unbounded, Unbounded},
        {"floorHealth", &RunModifiers::_floorHealth, -Unbounded, Unbounded},
        {"hitCare", &RunModifiers::_hitCare, -Unbounded, Unbounded},
        {"longCatchHealth", &RunModifiers::_longCatchHealth, -Unbounded, Unbounded},
        {"preciseCatchHealth", &RunModifiers::_preciseCatchHealth, -Unbounded, Unbounded},
        {"offCenterCatchHealth", &RunModifiers::_offCenterCatchHealth, -Unbounded, Unbounded},
        {"catchGrace", &RunModifiers::_catchGrace, -Unbounded, Unbounded},
    };
    for (const Factor& f : factors) {
        if (f.name == stat) {
            // The bounds are applied after every card, so what is cut off is lost and card order
            // can matter. A sawSize of 0.8 times 0.8 gives 0.64 and is stored as 0.65; a later
            // card starts from 0.65.
            this->*f.field = std::clamp(this->*f.field * amount, f.lo, f.hi);
            return true;
        }
    }
    for (const Factor& f : sums) {
        if (f.name == stat) {
            // For example, regen at 0.06 plus another 0.06 gives 0.12 and is stored as 0.09.
            this->*f.field = std::clamp(this->*f.field + amount, f.lo, f.hi);
            return true;
        }
    }
    if (stat == "shieldEvery") {
        // The interval is replaced, not accumulated, so the latest card decides. The floor of 1
        // turns an amount such as 0.2, which rounds to 0, into "every catch" and keeps the modulo
        // in OnCatch away from zero.
        _shieldEvery = std::max(1, Mathf::RoundToInt(amount));
        return true;
    }
    if (stat == "catchTaxEvery") {
        _taxEvery = std::max(1, Mathf::RoundToInt(amount));
        return true;
    }
    static constexpr Operation<PlayerMotor> motorOperations[] = {
        {"moveSpeed", &PlayerMotor::AddMoveSpeed},
        {"airControl", &PlayerMotor::AddAirControl},
        {"jumpSpeed", &PlayerMotor::AddJumpSpeed},
    };
    if (Dispatch(motorOperations, stat, amount, gameObject().GetComponent<PlayerMotor>())) {
        return true;
    }
    // The short-circuit stops at the first group that knows the name, so a stat name listed in two
    // groups would only reach the earlier one.
    return ApplyHealthEffect(stat, amount) || ApplyRopeEffect(stat, amount) ||
           ApplyHandEffect(stat, amount);
}

bool RunModifiers::ApplyHealthEffect(std::string_view stat, float amount) {
    static constexpr Operation<PlayerHealth> operations[] = {
        {"maxHealth", &PlayerHealth::AddMaxHealth},
        {"heal", &PlayerHealth::Heal},
        // Spending never kills and does nothing while dead.
        {"healthCost", &PlayerHealth::SpendHealth},
    };
    return Dispatch(operations, stat, amount, Health());
}

bool RunModifiers::ApplyRopeEffect(std::string_view stat, float amount) {
    // The rope holds each of these in its own bounds.
    static constexpr Operation<RopeGun> operations[] = {
        {"ropeLength", &RopeGun::AddMaxLength},  {"returnSpeed", &RopeGun::MultiplyReturnSpeed},
        {"pullSpeed", &RopeGun::AddPullSpeed},   {"bounce", &RopeGun::AddBounce},
        {"flightTime", &RopeGun::AddFlightTime}, {"flightGravity", &RopeGun::AddFlightGravity},
        {"shotLift", &RopeGun::AddShotLift},     {"catchRadius", &RopeGun::AddCatchRadius},
    };
    if (Dispatch(operations, stat, amount, Rope())) return true;
    // aimDots stays out of the table because AddAimDots takes an int, while an Operation can only
    // hold a method taking a float.
    if (stat != "aimDots") return false;
    if (RopeGun* rope = Rope()) rope->AddAimDots(Mathf::RoundToInt(amount));
    return true;
}

bool RunModifiers::ApplyHandEffect(std::string_view stat, float amount) {
    static constexpr Operation<RisingHand> operations[] = {
        {"handSpeed", &RisingHand::MultiplySpeed},
        {"handDamage", &RisingHand::MultiplyDamage},
        {"handPause", &RisingHand::AddPause},
    };
    // The hand comes from the game loop, unlike the other targets, which are components of this
    // game object.
    const GameLoop* loop = GameLoop::Current();
    RisingHand* hand = loop ? loop->Hand() : nullptr;
    if (Dispatch(operations, stat, amount, hand)) return true;
    if (stat != "handRetreat") return false;
    // The sign is flipped: a handRetreat of 2 shifts the surface by -2.
    if (hand) hand->ShiftSurface(-amount);
    return true;
}

// --- hits, catches and floors ---

float RunModifiers::DamageMultiplier(DamageSource source) const {
    // Misses leave before any factor, so neither low health nor a recent catch changes their cost.
    if (source == DamageSource::Miss) return 1;
    // The factors multiply together. A saw hit at low health with factors 1.5 (low health), 0.8
    // (hazard) and 0.5 (saw) gives 0.6, before the catch factor.
    float f = IsLowHealth() ? _lowHealthDamage : 1;
    if (source == DamageSource::Hand) {
        f *= _handDamage;
    } else if (IsHazard(source)) {
        f *= _hazardDamage;
        if (source == DamageSource::Saw) f *= _sawDamage;
    }
    if (Time::Now() < _vulnerableUntil) f *= _catchVulnerability;
    return f;
}

bool RunModifiers::AbsorbHit(DamageSource source) {
    // Hand hits pass through without using a charge; a charge is spent only on a hazard or a miss.
    if ((!IsHazard(source) && source != DamageSource::Miss) || _shieldCharges <= 0) return false;
    _shieldCharges -= 1;
    return true;
}

void RunModifiers::OnHit(DamageSource source) {
    // Opposite cards can leave a tiny float remainder in _hitCare, and the threshold keeps that
    // from restarting the timer.
    if (!IsHazard(source) || std::fabs(_hitCare) < MinHitCare) return;
    // Each hit restarts the wait while the amounts pile up to the cap, so hits in quick succession
    // are paid out together, after the last one.
    _careDelay = AfterEventSeconds;
    _queuedCare = std::clamp(_queuedCare + _hitCare, -MaxQueuedCare, MaxQueuedCare);
}

void RunModifiers::OnCatch(float distance, float error) {
    PlayerHealth* health = Health();
    if (!health || health->IsDead()) return;
    _catchCount += 1;
    ChangeHealth(_catchHealth);
    if (distance >= LongCatchDistance) ChangeHealth(_longCatchHealth);
    // Exactly one of the two applies, and an error equal to PreciseCatch counts as precise.
    ChangeHealth(error <= RopeGun::PreciseCatch ? _preciseCatchHealth : _offCenterCatchHealth);
    // The test for 1 must come first, since a modulo by zero is undefined. With an interval of 3,
    // catches 3, 6 and 9 add a charge, up to the cap.
    if (_shieldEvery >= 1 && _catchCount % _shieldEvery == 0) {
        _shieldCharges = std::min(_shieldCharges + 1, MaxShieldCharges);
    }
    if (_taxEvery >= 1 && _catchCount % _taxEvery == 0) ChangeHealth(-CatchTax);
    // Death is checked again because the health changes above may have killed the player during
    // this same catch.
    if (_catchGrace > 0 && !health->IsDead()) health->GiveIframes(_catchGrace);
    // A new catch moves the end of the window forward rather than adding to it, so the windows do
    // not stack.
    _vulnerableUntil = Time::Now() + AfterEventSeconds;
}

void RunModifiers::OnFloorReached() {
    ChangeHealth(_floorHealth);
}

void RunModifiers::ChangeHealth(float amount) {
    PlayerHealth* health = Health();
    if (!health || health->IsDead()) return;
    if (amount > 0) {
        health->Heal(amount);
    } else if (amount < 0) {
        // The amount is negated because TakeDamage is given a positive size; an amount of exactly
        // zero calls neither method.
        health->TakeDamage(-amount, true, DebuffReason, DamageSource::Debuff);
    }
}

// --- over time ---

void RunModifiers::OnUpdate() {
    // While the run is not active, both regen and the care countdown stand still, so a queued
    // amount waits instead of expiring.
    if (!ObstacleContact::RunIsActive()) return;
    PlayerHealth* health = Health();
    if (!health || health->IsDead()) return;
    // Regen is health per second: at the limit of 0.09 it adds up to 5.4 over a minute, and a
    // negative value drains through the damage path.
    ChangeHealth(_regen * Time::Delta());
    if (_careDelay > 0) {
        _careDelay -= Time::Delta();
        if (_careDelay <= 0) {
            const float care = _queuedCare;
            // The queue is emptied before it is paid, so an amount is applied once and the next
            // hit starts again from zero.
            _queuedCare = 0;
            ChangeHealth(care);
        }
    }
}

}  // namespace plimo
