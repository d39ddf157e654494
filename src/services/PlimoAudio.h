#pragma once

#include <string_view>

#include "engine/Component.h"

namespace plimo {

// The game's audio host. Only the entry points the run already calls exist so far; they play
// nothing until the host is built.
class PlimoAudio : public engine::Component {
  public:
    static constexpr const char* HostName = "PlimoAudio";

    int FrameOrder() const override { return 200; }

    static void Play(std::string_view name, float volume, float pitchJitter, float cooldown);
    static void Play(std::string_view name, float volume, float pitchJitter, float cooldown,
                     float pitch);
    static void ApplyVolumes();
};

}  // namespace plimo
