/*
 * Renders one note by summing its oscillators, running the sum through the filters in series and
 * scaling it by envelope, velocity, gain and tremolo. Ordinary notes follow attack, decay, sustain
 * and release, while drones use a crossfade ramp and cycle-aligned rates. Phases, noise and filter
 * states live inside Render, so the voice itself is not changed by rendering. The instrument is
 * held by reference and must outlive the voice.
 */
#include "sfxsynth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxsynth/AudioBuffer.h"
#include "sfxsynth/Noise.h"
#include "sfxsynth/StateVariableFilter.h"

namespace sfxsynth {

namespace {

// Decay and release times are the time to fall by 60 dB.
constexpr double kSixtyDecibelRate = 6.907755278982137;  // ln(1000)
constexpr double kTailFactor = 1.5;                      // 1.5 x the -60 dB time is -90 dB
// Shorter edges than these click.
constexpr double kMinAttack = 0.001;
constexpr double kMinRelease = 0.005;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double attackOf(const Instrument::Envelope& env) {
    return std::max(env.attack, kMinAttack);
}
double releaseOf(const Instrument::Envelope& env) {
    return std::max(env.release, kMinRelease);
}

// Removes the step of a hard-edged wave around its jump, which keeps saws and squares soft.
double polyBlep(double phase, double step) {
    // Just after the jump the correction runs from -1 up to 0, and just before it from 0 up to 1.
    // The step must be above zero and below one half, so that the two zones stay apart.
    if (phase < step) {
        double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double wrap(double phase) {
    return phase - std::floor(phase);
}

// Every wave starts at or near zero so that a note's first sample does not jump.
double waveAt(const Instrument::Oscillator& osc, double phase, double step, Noise& noise) {
    switch (osc.wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            // The quarter-cycle shift makes phase 0 give 1 - 4 * 0.25 = 0, rising.
            return 1.0 - 4.0 * std::abs(wrap(phase + 0.25) - 0.5);
        case Waveform::Saw: {
            // Half a cycle of shift puts the jump mid-cycle, so phase 0 gives 0.
            double p = wrap(phase + 0.5);
            return 2.0 * p - 1.0 - polyBlep(p, step);
        }
        case Waveform::Square: {
            double value = phase < osc.width ? 1.0 : -1.0;
            // The rising edge sits at phase 0 and the falling one at the width, hence the opposite
            // signs. At phase 0 the first correction is -1, which cancels the value of 1.
            return value + polyBlep(phase, step) - polyBlep(wrap(phase + 1.0 - osc.width), step);
        }
        case Waveform::Noise:
            return noise.Next();
    }
    return 0.0;
}

double cutoffAt(const Instrument::Filter& filter, double t) {
    if (filter.sweepTime <= 0.0) return filter.cutoff;
    double progress = std::min(t / filter.sweepTime, 1.0);
    // Moves by equal ratios, not equal hertz: from 200 to 3200 Hz, halfway is 800 Hz. Both cutoffs
    // must be positive.
    return filter.cutoff * std::pow(filter.cutoffEnd / filter.cutoff, progress);
}

double sweepAt(const Instrument::Sweep& sweep, double t) {
    if (sweep.time <= 0.0) return sweep.to;
    double progress = std::min(t / sweep.time, 1.0);
    return sweep.from + (sweep.to - sweep.from) * progress;
}

}  // namespace

double Voice::Duration(const Instrument& instrument, double gate) {
    const Instrument::Envelope& env = instrument.envelope;
    double seconds = gate + releaseOf(env) * kTailFactor;
    if (env.sustain <= 0.0 && env.decay > 0.0) {
        // With no sustain the note is inaudible once its decay ends, however long the gate: attack
        // 0.01 and decay 0.2 end it by 0.31 seconds.
        seconds = std::min(seconds, attackOf(env) + env.decay * kTailFactor);
    }
    return seconds;
}

double Voice::DroneOverlap(double loopSeconds) {
    constexpr double kMaxOverlap = 0.1;
    // The quarter-loop cap keeps the fade short in brief loops: 0.2 seconds of loop gets 0.05 of
    // overlap.
    return std::min(kMaxOverlap, loopSeconds / 4.0);
}

double Voice::HeldLevel(double t) const {
    const Instrument::Envelope& env = instrument_.envelope;
    double attack = attackOf(env);
    if (t < attack) return t / attack;
    if (env.decay <= 0.0) return env.sustain;
    // Starts at exactly 1 where the attack ends, then closes all but a thousandth of the gap to
    // sustain within the decay time.
    return env.sustain +
           (1.0 - env.sustain) * std::exp(-kSixtyDecibelRate * (t - attack) / env.decay);
}

// Rises over the overlap and falls over the same time past the loop's end: folded back, the two
// ramps sum to one, a plain crossfade from the tone's end into its start.
double Voice::DroneLevel(double t) const {
    double overlap = DroneOverlap(loop_);
    if (t < overlap) return t / overlap;
    if (t < loop_) return 1.0;
    return std::max(0.0, 1.0 - (t - loop_) / overlap);
}

// A drone's tones and wobbles are nudged to whole cycles per loop, so the crossfade joins
// matching waves instead of cancelling them.
double Voice::FrequencyOf(const Instrument::Oscillator& osc) const {
    // A fixed pitch ignores the note's frequency and the ratio, but the semitone offset below
    // still applies.
    double base = osc.fixedHz > 0.0 ? osc.fixedHz : note_.frequency * osc.ratio;
    double hz = base * std::pow(2.0, osc.semitones / 12.0);
    if (!note_.drone) return hz;
    // In a 2 second loop, 100.3 Hz makes 200.6 cycles, rounded to 201, so it plays at 100.5 Hz. At
    // least one cycle is kept, as zero would stop the wave.
    return std::max(1.0, std::round(hz * loop_)) / loop_;
}

double Voice::RateOf(const Instrument::Lfo& lfo) const {
    if (!note_.drone) return lfo.rate;
    return std::max(1.0, std::round(lfo.rate * loop_)) / loop_;
}

double Voice::LevelAt(double t) const {
    if (note_.drone) return DroneLevel(t);
    if (t < note_.gate) return HeldLevel(t);
    double release = releaseOf(instrument_.envelope);
    // Release falls from the level reached at the gate, so a note let go halfway through its
    // attack fades from 0.5 without a jump.
    return HeldLevel(note_.gate) * std::exp(-kSixtyDecibelRate * (t - note_.gate) / release);
}

std::vector<float> Voice::Render() const {
    const double seconds =
        note_.drone ? loop_ + DroneOverlap(loop_) : Duration(instrument_, note_.gate);
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * kSampleRate));
    std::vector<float> out(frames, 0.0f);

    // A drone is held steady: sweeps, glides and partial decays would break its cycle.
    const bool steady = note_.drone;
    const std::size_t count = instrument_.oscillators.size();
    std::vector<double> phases(count, 0.0);
    std::vector<double> frequencies;
    std::vector<Noise> noises;
    for (std::size_t k = 0; k < count; ++k) {
        frequencies.push_back(FrequencyOf(instrument_.oscillators[k]));
        // Seeds differ by oscillator index, so that layered noise oscillators do not all start
        // from the same seed.
        noises.emplace_back(Noise::Mix(seed_ + static_cast<std::uint32_t>(k) * 7919u));
    }
    std::vector<StateVariableFilter> filters;
    for (const Instrument::Filter& filter : instrument_.filters) {
        filters.emplace_back(filter.mode, filter.q);
    }
    const Instrument::Lfo& vibrato = instrument_.vibrato;
    const Instrument::Lfo& tremolo = instrument_.tremolo;
    const double vibratoRate = RateOf(vibrato);
    const double tremoloRate = RateOf(tremolo);
    const double amplitude = note_.velocity * instrument_.gain;

    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double semitones = steady ? 0.0 : sweepAt(instrument_.sweep, t);
        if (vibrato.depth > 0.0) semitones += vibrato.depth * std::sin(kTwoPi * vibratoRate * t);
        double bend = std::pow(2.0, semitones / 12.0);

        double sum = 0.0;
        for (std::size_t k = 0; k < count; ++k) {
            const Instrument::Oscillator& osc = instrument_.oscillators[k];
            // The cap keeps the pitch under half the sample rate and the step within what polyBlep
            // can handle.
            double step = std::min(frequencies[k] * bend / kSampleRate, 0.49);
            double level = osc.level;
            if (osc.decay > 0.0 && !steady) level *= std::exp(-kSixtyDecibelRate * t / osc.decay);
            sum += level * waveAt(osc, phases[k], step, noises[k]);
            // Accumulating phase, rather than computing it from time, keeps the wave continuous
            // while the bend changes.
            phases[k] = wrap(phases[k] + step);
        }
        for (std::size_t f = 0; f < filters.size(); ++f) {
            // Filter states were created in the instrument's order, so one index serves both
            // lists.
            const Instrument::Filter& filter = instrument_.filters[f];
            sum = filters[f].Process(sum, steady ? filter.cutoff : cutoffAt(filter, t));
        }
        double gain = LevelAt(t) * amplitude;
        if (tremolo.depth > 0.0) {
            // Swings between 1 and 1 - depth, starting at full level: depth 0.4 dips to 0.6 half a
            // cycle in.
            gain *= 1.0 - tremolo.depth * (0.5 - 0.5 * std::cos(kTwoPi * tremoloRate * t));
        }
        out[i] = static_cast<float>(sum * gain);
    }
    return out;
}

}  // namespace sfxsynth
