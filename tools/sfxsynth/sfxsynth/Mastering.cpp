/*
 * Brings a clip to a common loudness while keeping its peak under a ceiling. Trimming and fading
 * come before the measuring because they change what is measured. A loop skips both, since its end
 * has to run on into its start.
 */
#include "sfxsynth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxsynth/LoudnessMeter.h"

namespace sfxsynth {

namespace {

constexpr double kFadeIn = 0.001;
constexpr double kFadeOut = 0.015;
constexpr double kTailFloorDb = -60.0;  // below the peak, a tail is no longer heard
// Rounding to 16 bits can add half a step; stay a hair under the ceiling.
constexpr double kCeilingMargin = 0.999;

// For amplitudes, not power: -60 dB gives 0.001.
double decibelsToGain(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

void trimSilentTail(AudioBuffer& buffer) {
    const float floor = static_cast<float>(Mastering::Peak(buffer) * decibelsToGain(kTailFloorDb));
    std::size_t last = 0;
    for (std::size_t frame = 0; frame < buffer.Frames(); ++frame) {
        for (int c = 0; c < buffer.Channels(); ++c) {
            if (std::abs(buffer.At(frame, c)) > floor) last = frame;
        }
    }
    // Keeps at least one frame: in a silent buffer no sample is above the floor, so last stays 0.
    buffer.Resize(last + 1);
}

// Raised-cosine ramps at both ends, so a clip never starts or stops on a step.
void fadeEnds(AudioBuffer& buffer) {
    const std::size_t frames = buffer.Frames();
    // The ramps take 44 and 661 frames at most. The quarter limit keeps them apart in short clips:
    // 100 frames get 25 at each end.
    const auto fadeIn = std::min(frames / 4, static_cast<std::size_t>(kFadeIn * kSampleRate));
    const auto fadeOut = std::min(frames / 4, static_cast<std::size_t>(kFadeOut * kSampleRate));
    auto ramp = [](std::size_t i, std::size_t length) {
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (i + 0.5) / length));
    };
    for (std::size_t i = 0; i < fadeIn; ++i) {
        for (int c = 0; c < buffer.Channels(); ++c)
            buffer.At(i, c) *= ramp(i, fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        for (int c = 0; c < buffer.Channels(); ++c)
            buffer.At(frames - 1 - i, c) *= ramp(i, fadeOut);
    }
}

}  // namespace

double Mastering::Peak(const AudioBuffer& buffer) {
    float loudest = 0.0f;
    for (float sample : buffer.Samples())
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

void Mastering::Master(AudioBuffer& buffer, bool loop) {
    if (!loop) {
        trimSilentTail(buffer);
        fadeEnds(buffer);
    }
    double top = Peak(buffer);
    // Silence is left as it is; the peak limit below divides by top.
    if (top <= 0.0) return;
    double gain = decibelsToGain(kTargetLoudness - LoudnessMeter::LoudestWindow(buffer, loop));
    // The ceiling wins over the loudness target, so a clip with one sharp peak can end up quieter
    // than the target.
    gain = std::min(gain, decibelsToGain(kPeakCeiling) * kCeilingMargin / top);
    for (float& sample : buffer.Samples())
        sample = static_cast<float>(sample * gain);
}

}  // namespace sfxsynth
