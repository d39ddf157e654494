/*
 * Filters one sample per call, deriving fresh coefficients from the given cutoff while two state
 * values carry the signal's history between calls.
 */
#include "sfxsynth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxsynth/AudioBuffer.h"

namespace sfxsynth {

double StateVariableFilter::Process(double input, double cutoffHz) {
    // Keeps the tangent below finite: it grows without bound as the cutoff nears half the sample
    // rate.
    double cutoff = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
    double a1 = 1.0 / (1.0 + g * (g + damping_));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = input - state2_;
    double v1 = a1 * state1_ + a2 * v3;
    double v2 = state2_ + a2 * state1_ + a3 * v3;
    // Both outputs must be computed first, since they read the old states.
    state1_ = 2.0 * v1 - state1_;
    state2_ = 2.0 * v2 - state2_;
    switch (mode_) {
        case FilterMode::Lowpass:
            return v2;
        case FilterMode::Highpass:
            return input - damping_ * v1 - v2;
        case FilterMode::Bandpass:
            return damping_ * v1;  // unity gain at the centre whatever the q
    }
    return v2;
}

}  // namespace sfxsynth
