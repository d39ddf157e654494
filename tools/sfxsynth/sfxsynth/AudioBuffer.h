/*
 * Holds sound as one flat float array with its channel count, and sets the sample rate by which
 * the synth turns seconds into frames.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace sfxsynth {

inline constexpr int kSampleRate = 44100;

// Interleaved float samples; full scale is +-1.
class AudioBuffer {
  public:
    AudioBuffer() = default;
    AudioBuffer(int channels, std::size_t frames)
        : channels_(channels), samples_(static_cast<std::size_t>(channels) * frames, 0.0f) {}

    int Channels() const { return channels_; }
    // Needs a channel count of at least 1, as it divides by it.
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }

    // In stereo, frame 3 of channel 1 is sample 7. Indices are not checked.
    float& At(std::size_t frame, int channel) { return samples_[frame * channels_ + channel]; }
    float At(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }

    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

    // Growing appends silence, shrinking cuts the end.
    void Resize(std::size_t frames) { samples_.resize(frames * channels_, 0.0f); }

  private:
    int channels_ = 1;
    std::vector<float> samples_;
};

}  // namespace sfxsynth
