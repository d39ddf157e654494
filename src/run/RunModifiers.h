#pragma once

#include "course/DamageSource.h"
#include "engine/Component.h"

namespace plimo {

struct AugmentRow;

// The run's card effects. No effect is applied yet; the run already calls in at the points
// where cards and floors take effect.
class RunModifiers : public engine::Component {
  public:
    // The modifiers of the running loop, or null.
    static RunModifiers* Current();

    // Virtual so that a run's floors can be watched (the tests count them).
    virtual void OnFloorReached();
    void Apply(const AugmentRow& row);

    // What the health and the rope read of the cards. Neutral until the cards are built: no
    // bonus, a factor of 1, no care; shield charges are counted and used up.
    static bool IsHazard(DamageSource source);
    int ShieldCharges() const { return shieldCharges_; }
    void SetShieldCharges(int charges) { shieldCharges_ = charges; }
    float IframeBonus() const { return iframeBonus_; }
    void SetIframeBonus(float seconds) { iframeBonus_ = seconds; }
    float DamageMultiplier(DamageSource source) const;
    // A hazard hit or a miss taken by a shield charge instead of the health.
    bool AbsorbHit(DamageSource source);
    void OnHit(DamageSource source);
    void OnCatch(float distance, float error);

  private:
    int shieldCharges_ = 0;
    float iframeBonus_ = 0;
};

}  // namespace plimo
