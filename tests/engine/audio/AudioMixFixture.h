#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"

namespace plimo::test {

using engine::AudioClip;
using engine::AudioModule;
using engine::AudioSource;
using engine::GameObject;

constexpr int kFrameSamples = AudioModule::kSampleRate / 60;

// A constant level: overlapping copies add up exactly, so levels in the mix can be compared.
inline std::shared_ptr<AudioClip> Level(float seconds, int16_t level = 8000) {
    auto frames = static_cast<size_t>(seconds * AudioModule::kSampleRate);
    return std::make_shared<AudioClip>("level", AudioModule::kSampleRate, 1,
                                       std::vector<int16_t>(frames, level));
}

// Runs with the audio layer mixing offline into a WAV file, then reads the file back.
class AudioTest : public EngineTest {
  protected:
    void StartAudio() {
        engine::EngineOptions options = DefaultOptions();
        options.withAudio = true;
        options.audioOut = out_.Path() / "mix.wav";
        StartEngine(options);
        LoadScene([] {});
    }
    AudioSource* MakeSource(const char* name = "Speaker") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
    // Stops the engine (closing the file) and reads the mix.
    void Finish() {
        StopEngine();
        mix_ = AudioClip::FromFile(out_.Path() / "mix.wav");
        ASSERT_TRUE(mix_);
    }
    // Mean absolute left-channel sample over the mix of one frame (1 = the first frame run).
    double At(int frame) const {
        double sum = 0;
        for (int i = 0; i < kFrameSamples; ++i) {
            size_t at = (static_cast<size_t>(frame - 1) * kFrameSamples + i) * 2;
            if (at < mix_->Samples().size()) sum += std::abs(mix_->Samples()[at]);
        }
        return sum / kFrameSamples;
    }
    // Frames (1-based) of the mix with sound in them.
    std::vector<int> SoundingFrames() const {
        std::vector<int> out;
        int frames = static_cast<int>(mix_->Frames() / kFrameSamples);
        for (int f = 1; f <= frames; ++f) {
            if (At(f) > 1) out.push_back(f);
        }
        return out;
    }

    std::shared_ptr<AudioClip> mix_;

  private:
    TempDir out_;
};

}  // namespace plimo::test
