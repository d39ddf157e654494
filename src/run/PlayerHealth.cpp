#include "run/PlayerHealth.h"

namespace plimo {

void PlayerHealth::OnCreate() {
    current_ = _maxHealth;
}

void PlayerHealth::GiveIframes(float) {}

void PlayerHealth::ShowImpact() {}

void PlayerHealth::Kill(std::string_view reason) {
    if (isDead_) return;
    deathReason_ = reason;
    current_ = 0;
    isDead_ = true;
}

void PlayerHealth::Revive(float) {
    if (!isDead_) return;
    deathReason_.clear();
    isDead_ = false;
    current_ = _maxHealth;
}

}  // namespace plimo
