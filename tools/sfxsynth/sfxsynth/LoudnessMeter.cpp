/*
 * Rates a buffer by its loudest short stretch: each channel runs through two filters, the squared
 * results are summed per frame, and a window slides over that power. Filters are made anew for
 * each channel, so no history leaks from one into the next.
 */
#include "sfxsynth/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sfxsynth {

namespace {

constexpr double kWindowSeconds = 0.2;
constexpr double kSilence = -100.0;

// Expects coefficients already divided by a0. The initialisers below set those five and leave the
// history at zero.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double Process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, a high-pass for the ear's weak bass),
// designed for our sample rate from their analogue corner frequencies.
Biquad headShelf() {
    constexpr double gainDb = 3.99984385397;
    constexpr double q = 0.7071752369554193;
    constexpr double hz = 1681.974450955533;
    double a = std::pow(10.0, gainDb / 40.0);
    double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    double root = 2.0 * std::sqrt(a) * alpha;
    double a0 = (a + 1) - (a - 1) * c + root;
    return {a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - root) / a0};
}

Biquad bassCut() {
    constexpr double q = 0.5003270373238773;
    constexpr double hz = 38.13547087602444;
    double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

}  // namespace

double LoudnessMeter::LoudestWindow(const AudioBuffer& buffer, bool periodic) {
    const std::size_t frames = buffer.Frames();
    if (frames == 0) return kSilence;
    const auto window = static_cast<std::size_t>(kWindowSeconds * kSampleRate);
    // A periodic buffer is weighted twice round so that the filters start from their steady state,
    // then measured over enough repeats to slide the window across the joint.
    const std::size_t rounds = periodic ? 1 + (window + frames - 1) / frames : 1;
    // A loop of 3000 frames with a window of 8820 gets 4 rounds, or 12000 frames: the window
    // starting at the last frame, 2999, ends at 11819 and still fits.
    std::vector<double> power(frames * rounds, 0.0);
    for (int c = 0; c < buffer.Channels(); ++c) {
        Biquad shelf = headShelf();
        Biquad cut = bassCut();
        if (periodic) {
            for (std::size_t i = 0; i < frames; ++i)
                cut.Process(shelf.Process(buffer.At(i, c)));
        }
        for (std::size_t i = 0; i < power.size(); ++i) {
            double weighted = cut.Process(shelf.Process(buffer.At(i % frames, c)));
            power[i] += weighted * weighted;
        }
    }
    // prefix[i] is the power before frame i, so a window's energy is one subtraction however long
    // it is.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i)
        prefix[i + 1] = prefix[i] + power[i];

    // A one-shot of 10000 frames has 1181 starts, one no longer than the window has a single
    // start, and a loop may start at any of its frames.
    const std::size_t starts = periodic ? frames : (frames > window ? frames - window + 1 : 1);
    double loudest = 0.0;
    for (std::size_t s = 0; s < starts; ++s) {
        double energy = prefix[std::min(s + window, power.size())] - prefix[s];
        loudest = std::max(loudest, energy);
    }
    // Divides by the full window even when the clip is shorter, as if silence followed: a steady
    // sound filling half of it reads about 3 dB lower.
    double mean = loudest / static_cast<double>(window);
    // Silence has no logarithm, so it gets the same floor as an empty buffer.
    return mean > 0.0 ? -0.691 + 10.0 * std::log10(mean) : kSilence;
}

}  // namespace sfxsynth
