#include "run/RisingHand.h"

#include "run/PlayerHealth.h"

namespace plimo {

void RisingHand::OnCreate() {
    surfaceY_ = _startY;
}

void RisingHand::SetRunning(bool running) {
    _isRunning = running;
}

void RisingHand::ShiftSurface(float delta) {
    surfaceY_ += delta;
}

void RisingHand::Bind(PlayerHealth* health) {
    _playerHealth = health;
}

}  // namespace plimo
