#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

// The OpenAL buffer of each clip that has played, made on first use. A buffer lives while its
// clip does (the sources playing it hold the clip), and is deleted at the next Purge after that.
class ClipBuffers {
  public:
    ClipBuffers() = default;
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // The buffer name (an ALuint), or 0 when the clip is empty or cannot be uploaded.
    unsigned int Get(const std::shared_ptr<const AudioClip>& clip);
    void Purge();
    int Count() const { return static_cast<int>(entries_.size()); }

  private:
    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        unsigned int buffer = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
