#pragma once

#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <span>

namespace engine {

// The OpenAL device and context. Private to the audio layer: only its .cpp files include this.
class AudioBackend {
  public:
    // A sound card (the default one).
    static std::unique_ptr<AudioBackend> OpenDevice();
    // An offline mixer that renders on request (ALC_SOFT_loopback).
    static std::unique_ptr<AudioBackend> OpenLoopback(int sampleRate);
    ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    bool IsLoopback() const { return render_ != nullptr; }
    // Mixes the next out.size() / 2 stereo frames (loopback only).
    void Render(std::span<float> out);

  private:
    AudioBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render);

    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT render_;
};

}  // namespace engine
