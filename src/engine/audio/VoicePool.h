#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VoiceHandle.h"

namespace engine {

class ClipBuffers;
class ClipStream;

// The OpenAL sources every AudioSource plays on. A voice belongs to one source; its gain is the
// source's volume times the voice's own scale (1 for the main voice, the one-shot's volume
// scale otherwise) and its pitch the source's, re-applied every frame so voices follow their
// source. Finished one-shots and voices of destroyed sources go back to the pool. A clip that
// streams plays through a ClipStream of its voice's own, refilled here once a frame.
class VoicePool {
  public:
    static constexpr int kMaxVoices = 128;

    struct StartInfo {
        float scale = 1;
        bool loop = false;
        bool oneShot = false;
        float offsetSeconds = 0;
    };

    explicit VoicePool(ClipBuffers& buffers);
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    // A playing voice, or a null handle when the clip is empty or no voice is free (logged once).
    VoiceHandle Start(const AudioSource& owner, const std::shared_ptr<const AudioClip>& clip,
                      StartInfo info);
    void Stop(VoiceHandle voice);
    void StopAll(const AudioSource& owner);
    bool IsPlaying(VoiceHandle voice) const;
    float Offset(VoiceHandle voice) const;
    void Seek(VoiceHandle voice, float seconds);
    void SetLoop(VoiceHandle voice, bool loop);
    // Pushes the owner's volume and pitch to its voices now.
    void Apply(const AudioSource& owner);
    // Once a frame: settings of every voice from its owner, and ended voices released.
    void Update();

    int ActiveVoices(const AudioSource& owner) const;
    int ActiveVoices() const;

  private:
    struct Voice {
        unsigned int source = 0;  // ALuint
        uint32_t generation = 0;
        bool busy = false;
        bool oneShot = false;
        float scale = 1;
        Ref<AudioSource> owner;
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<ClipStream> stream;
    };

    Voice* Find(VoiceHandle handle);
    const Voice* Find(VoiceHandle handle) const;
    Voice* Acquire();
    void Release(Voice& voice);
    static void ApplyTo(const Voice& voice, const AudioSource& owner);
    bool Sounding(const Voice& voice) const;

    ClipBuffers& buffers_;
    std::vector<Voice> voices_;
    bool reportedFull_ = false;
};

}  // namespace engine
