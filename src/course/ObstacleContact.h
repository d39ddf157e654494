#pragma once

#include <string>
#include <string_view>

#include "course/DamageSource.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace plimo {

class PlayerHealth;

// Sits on a hazard's collider: how much a touch hurts, the death text it leaves, whether the
// rope and the creature's body are stopped by it, and the cause it reports.
class ObstacleContact : public engine::Component {
  public:
    // Hazards, cup features and modifiers act only while this holds: the run is playing, no
    // card is being chosen and time runs.
    static bool RunIsActive();

    bool TakesFrameCallbacks() const override { return false; }
    // A touch of the creature's collider (or a child of it) hurts on entering and on every
    // physics step it lasts; the invulnerability after a hit keeps the repeats from counting.
    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnTriggerStay(engine::Collider2D& other) override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    void OnCollisionStay(const engine::Collision2D& collision) override;
    // Whoever listened to a dying hazard is never called again.
    void OnDestroy() override;

    bool BlocksRope() const { return blocksRope_; }
    void SetBlocksRope(bool blocks) { blocksRope_ = blocks; }
    bool IsDangerous() const { return isDangerous_; }
    void SetIsDangerous(bool dangerous) { isDangerous_ = dangerous; }
    float Damage() const { return _damage; }
    DamageSource Source() const { return _source; }

    // reason: the death text, already translated.
    void Configure(float damage, std::string_view reason, bool blocksRope, DamageSource source);
    // One hit on the player, unless the run is not live, the hazard is harmless, switched off or
    // going away, the player is missing or dead, or the rope is pulling the creature back after
    // a miss.
    void Hurt(PlayerHealth* player);

    engine::Event<PlayerHealth*>& Damaged() { return damaged_; }
    engine::Event<PlayerHealth*>& Touched() { return touched_; }

  private:
    void HurtWhoOwns(const engine::Collider2D* other);

    bool blocksRope_ = false;
    bool isDangerous_ = true;
    float _damage = 0;
    std::string _reason;
    DamageSource _source = DamageSource::Hazard;
    engine::Event<PlayerHealth*> damaged_;
    engine::Event<PlayerHealth*> touched_;
};

}  // namespace plimo
