#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "run/PlayerHealth.h"

namespace plimo {

// The hand below the creature. Its top edge, the surface, can rise up the shaft, faster as the
// run climbs, and hurts the creature while it is inside. The chase is switched by `Chasing`,
// which nothing in the game sets: the hand keeps its start height, never hurts and stays
// silent, while starting, stopping, surface shifts and the picture's placement still work.
class RisingHand : public engine::Component {
  public:
    static inline bool Chasing = false;
    // The run settings slow the whole chase down.
    static inline float SpeedScale = 1;

    static constexpr float MinCardFactor = 0.2f;
    // The loop sound: loudest at the surface, quietest from LoopReach units above it.
    static constexpr float LoopGainNear = 0.7f;
    static constexpr float LoopGainDrop = 0.58f;
    static constexpr float LoopReach = 10;
    static constexpr float DistanceWithoutHealth = 6;
    static constexpr float MinDamageRate = 0.01f;
    static constexpr const char* VisualName = "Visual";

    float SurfaceY() const { return surfaceY_; }
    void SetSurfaceY(float y) { surfaceY_ = y; }
    float InitialSurfaceY() const { return _startY; }
    bool IsRunning() const { return _isRunning; }
    float PauseRemaining() const { return _pauseRemaining; }
    float ExtraSpeedMul() const { return _extraSpeedMul; }
    float ExtraDamageMul() const { return _extraDamageMul; }
    // The rise speed this frame would have, before the card factors and `SpeedScale`.
    float RiseSpeed() const;

    void OnCreate() override;
    void OnUpdate() override;

    void SetRunning(bool running);
    void ShiftSurface(float delta);
    void Bind(PlayerHealth* health);
    void MultiplySpeed(float multiplier);
    void MultiplyDamage(float multiplier);
    void AddPause(float seconds);
    // Puts the picture's top edge (a picture of unit height) on the surface.
    void RefreshVisual();
    void SetVisual(engine::GameObject* visual) { _visual = visual; }

  private:
    bool ChaseIsLive() const;
    void RequestLoopSound(const PlayerHealth* health) const;
    void Rise();
    void Hurt(PlayerHealth* health);

    float _startY = -3.5f;
    float _riseSpeed = 0.95f;
    float _speedPerHeight = 0.018f;
    float _maxRiseSpeed = 3.2f;
    float _damagePerSecond = 1;
    engine::Ref<engine::GameObject> _visual;  // the hand's picture
    engine::Ref<PlayerHealth> _playerHealth;
    bool _isRunning = false;
    float _extraSpeedMul = 1;
    float _extraDamageMul = 1;
    float _pauseRemaining = 0;
    float _nextDamageAt = 0;
    float surfaceY_ = -3.5f;
};

}  // namespace plimo
