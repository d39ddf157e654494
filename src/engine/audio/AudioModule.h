#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/EngineOptions.h"

namespace engine {

class AudioBackend;
class ClipBuffers;
class VoicePool;
class WavWriter;

// The audio layer: OpenAL Soft underneath. With a window it plays on the sound card. Headless
// runs, runs on the fixed clock and runs with an audio-out file mix offline instead, exactly a
// frame's share of samples per frame, so what is heard is tied to frame numbers; the mix goes
// to the audio-out file when one is given. Without a sound card the mix is made and dropped,
// so sources behave the same; without OpenAL at all nothing plays and nothing fails.
class AudioModule : public EngineModule {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kOutputChannels = 2;
    // A longer frame (a hitch) mixes only this much; the rest is skipped, not caught up.
    static constexpr double kMaxMixSeconds = 0.25;
    // Frames of mixing between rewrites of the audio-out file's header, so that a file cut
    // short by a crash still reads.
    static constexpr int kHeaderRefreshFrames = 30;

    enum class Output { Device, Offline, Silent };

    explicit AudioModule(const EngineOptions& options);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // The running engine's audio layer, or null without one.
    static AudioModule* Current();

    Output Mode() const { return mode_; }
    // Sample frames mixed offline so far.
    long long FramesMixed() const { return framesMixed_; }
    // The voice pool the sources play on; null once stopped or without OpenAL.
    VoicePool* Voices() { return voices_.get(); }

    void EndFrame() override;
    void Stopping() override;

  private:
    void MixFrame();
    void Shutdown();

    Output mode_ = Output::Silent;
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<ClipBuffers> buffers_;
    std::unique_ptr<VoicePool> voices_;
    std::unique_ptr<WavWriter> wav_;
    std::vector<float> mix_;
    std::vector<int16_t> pcm_;
    long long framesMixed_ = 0;
    double mixedUntil_ = 0;  // unscaled time the mix has reached
    double skipped_ = 0;     // unscaled seconds of long hitches left out of the mix
    int framesSinceHeader_ = 0;
};

}  // namespace engine
