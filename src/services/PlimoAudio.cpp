#include "services/PlimoAudio.h"

namespace plimo {

void PlimoAudio::Play(std::string_view name, float volume, float pitchJitter, float cooldown) {
    Play(name, volume, pitchJitter, cooldown, 1);
}

void PlimoAudio::Play(std::string_view, float, float, float, float) {}

void PlimoAudio::ApplyVolumes() {}

}  // namespace plimo
