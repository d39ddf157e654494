/*
 * Turns physics contacts into hits on the player. The four callbacks all pass through HurtWhoOwns
 * to Hurt, which checks the state of the run, hazard and player before it raises Touched, deals
 * the damage and, if health fell, raises Damaged.
 */
#include "course/ObstacleContact.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"

namespace plimo {

// No current loop counts as inactive, and so does a time scale of zero.
bool ObstacleContact::RunIsActive() {
    const GameLoop* loop = GameLoop::Current();
    return loop && loop->State() == E_PHASE::PLAYING && !loop->IsChoosingAugment() &&
           engine::Time::Scale() > 0;
}

void ObstacleContact::Configure(float damage, std::string_view reason, bool blocksRope,
                                DamageSource source) {
    _reason = reason;
    _damage = damage;
    blocksRope_ = blocksRope;
    _source = source;
}

void ObstacleContact::Hurt(PlayerHealth* player) {
    if (!RunIsActive() || !isDangerous_ || !player || player->IsDead()) return;
    if (IsDestroying() || !IsActiveAndEnabled()) return;
    if (const RopeGun* rope = player->gameObject().GetComponent<RopeGun>();
        rope && rope->IsReturning()) {
        return;
    }
    // Raised before the damage, so listeners also hear of touches that cost nothing.
    if (touched_.Count() > 0) touched_.Invoke(player);
    // Comparing health before and after tells a real hit from one that TakeDamage ignored: 3
    // before and 3 after raises no Damaged.
    const float before = player->Current();
    player->TakeDamage(_damage, false, _reason, _source);
    if (player->Current() < before && damaged_.Count() > 0) damaged_.Invoke(player);
}

void ObstacleContact::OnTriggerEnter(engine::Collider2D& other) {
    HurtWhoOwns(&other);
}

void ObstacleContact::OnTriggerStay(engine::Collider2D& other) {
    HurtWhoOwns(&other);
}

void ObstacleContact::OnCollisionEnter(const engine::Collision2D& collision) {
    HurtWhoOwns(collision.collider.Get());
}

void ObstacleContact::OnCollisionStay(const engine::Collision2D& collision) {
    HurtWhoOwns(collision.collider.Get());
}

void ObstacleContact::OnDestroy() {
    touched_.Clear();
    damaged_.Clear();
}

// Looks through the parents as well, so a child collider counts as the player. Anything else ends
// up as null, which Hurt ignores.
void ObstacleContact::HurtWhoOwns(const engine::Collider2D* other) {
    Hurt(other ? other->gameObject().GetComponentInParent<PlayerHealth>() : nullptr);
}

}  // namespace plimo
