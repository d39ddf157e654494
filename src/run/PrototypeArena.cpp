/*
 * Fills each empty reference with the first match in the scene, then sets gravity and hands the
 * references on. An absent hand or display is skipped; an absent health or loop is passed to them
 * as null.
 */
#include "run/PrototypeArena.h"

#include "engine/Objects.h"
#include "engine/physics/Physics2D.h"

namespace plimo {

void PrototypeArena::OnCreate() {
    using engine::Objects;
    if (!_playerHealth) _playerHealth = Objects::FindFirstOfType<PlayerHealth>();
    if (!_risingHand) _risingHand = Objects::FindFirstOfType<RisingHand>();
    if (!_prototypeHud) _prototypeHud = Objects::FindFirstOfType<PrototypeHud>();
    if (!_gameLoop) _gameLoop = Objects::FindFirstOfType<GameLoop>();

    engine::Physics2D::SetGravity(Gravity);
    if (RisingHand* hand = _risingHand.Get()) hand->Bind(_playerHealth.Get());
    if (PrototypeHud* hud = _prototypeHud.Get()) {
        hud->Bind(_playerHealth.Get(), _risingHand.Get());
        hud->BindLoop(_gameLoop.Get());
    }
}

}  // namespace plimo
