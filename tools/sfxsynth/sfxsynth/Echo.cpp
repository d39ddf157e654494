/*
 * Delays a stereo signal through one circular buffer per channel and feeds it back through a
 * one-pole lowpass. Both channels share one index, so Process must be called once per frame, in
 * order.
 */
#include "sfxsynth/Echo.h"

#include <algorithm>
#include <cmath>

#include "sfxsynth/AudioBuffer.h"

namespace sfxsynth {

Echo::Echo(double time, double feedback, double damp)
    : time_(time), feedback_(static_cast<float>(feedback)), damp_(static_cast<float>(damp)) {
    // At least one sample, or the wrap in Process would divide by zero.
    auto length =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(time * kSampleRate)));
    for (auto& buffer : buffers_)
        buffer.assign(length, 0.0f);
}

std::array<float, 2> Echo::Process(float left, float right) {
    const std::array<float, 2> input = {left, right};
    std::array<float, 2> out{};
    for (std::size_t channel = 0; channel < 2; ++channel) {
        float delayed = buffers_[channel][index_];
        stores_[channel] = delayed * (1.0f - damp_) + stores_[channel] * damp_;
        buffers_[channel][index_] = input[channel] + stores_[channel] * feedback_;
        out[channel] = delayed;
    }
    index_ = (index_ + 1) % buffers_[0].size();
    return out;
}

double Echo::TailSeconds() const {
    if (feedback_ <= 0.001f) return time_;
    // With feedback 0.5 about 10 repeats follow the first, so the tail is near 11 delay times.
    return time_ * (1.0 + std::log(0.001) / std::log(static_cast<double>(feedback_)));
}

}  // namespace sfxsynth
