/*
 * Turns a stereo stream into its wet reverb signal, one frame per call. Both inputs are summed to
 * mono, so the left-right difference in the output comes only from the two banks' delay lengths.
 * Each call advances the delay lines by one sample, so frames must be fed in order, with silence
 * fed in afterwards to draw out the tail.
 */
#include "sfxsynth/Reverb.h"

#include <cmath>

#include "sfxsynth/AudioBuffer.h"

namespace sfxsynth {

namespace {

// Unequal delays (samples at 44.1 kHz), so that the combs' echoes spread out instead of piling up.
constexpr std::array<std::size_t, 8> kCombLengths = {1116, 1188, 1277, 1356,
                                                     1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassLengths = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kAllpassFeedback = 0.5f;

}  // namespace

// Size 0 to 1 maps to feedback 0.7 to 0.98; it must stay below 1 or the echoes would never die
// away.
Reverb::Reverb(double size, double damp)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damp_(static_cast<float>(0.4 * damp)) {
    for (std::size_t channel = 0; channel < 2; ++channel) {
        std::size_t spread = channel * kStereoSpread;
        for (std::size_t i = 0; i < kCombs; ++i) {
            combs_[channel][i].buffer.assign(kCombLengths[i] + spread, 0.0f);
        }
        for (std::size_t i = 0; i < kAllpasses; ++i) {
            allpasses_[channel][i].buffer.assign(kAllpassLengths[i] + spread, 0.0f);
        }
    }
}

std::array<float, 2> Reverb::Process(float left, float right) {
    const float input = (left + right) * kInputGain;
    std::array<float, 2> out{};
    for (std::size_t channel = 0; channel < 2; ++channel) {
        float sum = 0.0f;
        for (Comb& comb : combs_[channel]) {
            float delayed = comb.buffer[comb.index];
            // A one-pole lowpass inside the loop makes high frequencies fade faster than low ones.
            comb.store = delayed * (1.0f - damp_) + comb.store * damp_;
            comb.buffer[comb.index] = input + comb.store * feedback_;
            comb.index = (comb.index + 1) % comb.buffer.size();
            sum += delayed;
        }
        for (Allpass& allpass : allpasses_[channel]) {
            float delayed = allpass.buffer[allpass.index];
            allpass.buffer[allpass.index] = sum + delayed * kAllpassFeedback;
            allpass.index = (allpass.index + 1) % allpass.buffer.size();
            sum = delayed - sum;
        }
        out[channel] = sum;
    }
    return out;
}

double Reverb::TailSeconds() const {
    double longest = static_cast<double>(kCombLengths.back() + kStereoSpread) / kSampleRate;
    // Each trip scales the echo by the feedback, and 60 dB is three factors of ten: feedback 0.98
    // gives about 12.7 seconds.
    return 3.0 * longest / -std::log10(feedback_);
}

}  // namespace sfxsynth
