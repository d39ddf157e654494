#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace plimo {

// The creature's health in hearts. For now it only knows whether the creature is dead and why;
// damage, invulnerability and its blink come with the health itself.
class PlayerHealth : public engine::Component {
  public:
    static constexpr int StartingHits = 3;

    float Current() const { return current_; }
    float MaxHealth() const { return _maxHealth; }
    bool IsDead() const { return isDead_; }
    const std::string& DeathReason() const { return deathReason_; }

    void OnCreate() override;
    void GiveIframes(float duration);
    void ShowImpact();
    void Kill(std::string_view reason);
    void Revive(float iframes);

  private:
    float _maxHealth = 3;
    float current_ = 3;
    bool isDead_ = false;
    std::string deathReason_;
};

}  // namespace plimo
