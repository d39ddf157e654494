#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "run/PlayerHealth.h"

namespace plimo {

// The hand that rises below the creature. The chase itself is not built yet: the surface stays
// where it starts unless the run shifts it.
class RisingHand : public engine::Component {
  public:
    static inline bool Chasing = false;

    float SurfaceY() const { return surfaceY_; }
    void SetSurfaceY(float y) { surfaceY_ = y; }
    bool IsRunning() const { return _isRunning; }

    void OnCreate() override;
    void SetRunning(bool running);
    void ShiftSurface(float delta);
    void Bind(PlayerHealth* health);

    // The cards' tuning of the chase.
    static constexpr float MinCardFactor = 0.2f;
    float ExtraSpeedMul() const { return _extraSpeedMul; }
    float ExtraDamageMul() const { return _extraDamageMul; }
    float PauseRemaining() const { return _pauseRemaining; }
    void MultiplySpeed(float multiplier);
    void MultiplyDamage(float multiplier);
    void AddPause(float seconds);

  private:
    float _startY = -3.5f;
    bool _isRunning = false;
    float _extraSpeedMul = 1;
    float _extraDamageMul = 1;
    float _pauseRemaining = 0;
    float surfaceY_ = -3.5f;
    engine::Ref<PlayerHealth> _playerHealth;
};

}  // namespace plimo
