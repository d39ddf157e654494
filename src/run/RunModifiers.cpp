#include "run/RunModifiers.h"

#include "run/GameLoop.h"
#include "services/AugmentRow.h"

namespace plimo {

RunModifiers* RunModifiers::Current() {
    GameLoop* loop = GameLoop::Current();
    return loop ? loop->Modifiers() : nullptr;
}

void RunModifiers::OnFloorReached() {}

void RunModifiers::Apply(const AugmentRow&) {}

bool RunModifiers::IsHazard(DamageSource source) {
    return source >= DamageSource::Hazard && source <= DamageSource::Rock;
}

float RunModifiers::DamageMultiplier(DamageSource) const {
    return 1;
}

bool RunModifiers::AbsorbHit(DamageSource source) {
    if ((!IsHazard(source) && source != DamageSource::Miss) || shieldCharges_ <= 0) return false;
    shieldCharges_ -= 1;
    return true;
}

void RunModifiers::OnHit(DamageSource) {}

void RunModifiers::OnCatch(float, float) {}

}  // namespace plimo
