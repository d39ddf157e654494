#include "run/RisingHand.h"

#include <algorithm>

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

void RisingHand::MultiplySpeed(float multiplier) {
    _extraSpeedMul *= std::max(multiplier, MinCardFactor);
}

void RisingHand::MultiplyDamage(float multiplier) {
    _extraDamageMul *= std::max(multiplier, MinCardFactor);
}

void RisingHand::AddPause(float seconds) {
    _pauseRemaining = std::max(0.f, _pauseRemaining + seconds);
}

void RisingHand::Bind(PlayerHealth* health) {
    _playerHealth = health;
}

}  // namespace plimo
