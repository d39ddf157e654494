#include "course/ObstacleContact.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"

namespace plimo {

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
    if (const RopeGun* rope = player->gameObject().GetComponent<RopeGun>();
        rope && rope->IsReturning()) {
        return;
    }
    if (touched_.Count() > 0) touched_.Invoke(player);
    const float before = player->Current();
    player->TakeDamage(_damage, false, _reason, _source);
    if (player->Current() < before && damaged_.Count() > 0) damaged_.Invoke(player);
}

}  // namespace plimo
