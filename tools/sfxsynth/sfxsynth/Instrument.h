#pragma once

#include <string>
#include <vector>

namespace sfxsynth {

inline constexpr double kMiddleC = 261.6256;  // Hz, C4

enum class Waveform { Sine, Triangle, Saw, Square, Noise };
enum class FilterMode { Lowpass, Highpass, Bandpass };

// One sound source of a recipe: oscillators summed, filtered, shaped by one envelope.
struct Instrument {
    struct Oscillator {
        Waveform wave = Waveform::Sine;
        double level = 1.0;
        double ratio = 1.0;      // multiple of the note's frequency
        double semitones = 0.0;  // offset, fractional for detune
        double fixedHz = 0.0;    // when > 0 the oscillator ignores the note's pitch
        double decay = 0.0;      // seconds to -60 dB of this partial alone; 0 = no own decay
        double width = 0.5;      // duty cycle of the square wave
    };
    struct Envelope {
        double attack = 0.002;
        double decay = 0.3;  // seconds from peak to sustain (-60 dB of the distance)
        double sustain = 0.0;
        double release = 0.05;
    };
    struct Sweep {
        double from = 0.0;  // semitones at note start
        double to = 0.0;    // semitones after `time`
        double time = 0.0;
    };
    struct Lfo {
        double rate = 0.0;
        double depth = 0.0;
    };
    struct Filter {
        FilterMode mode = FilterMode::Lowpass;
        double cutoff = 1000.0;
        double cutoffEnd = 1000.0;  // reached after `sweepTime` (exponential glide)
        double sweepTime = 0.0;
        double q = 0.707;
    };

    std::string name;
    std::vector<Oscillator> oscillators;
    Envelope envelope;
    Sweep sweep;
    Lfo vibrato;  // depth in semitones
    Lfo tremolo;  // depth 0..1 of amplitude
    std::vector<Filter> filters;
    double gain = 1.0;
    double pan = 0.0;
    double reverbSend = 0.0;
    double echoSend = 0.0;
    double defaultFrequency = kMiddleC;  // used by notes and `x` steps without a pitch
};

}  // namespace sfxsynth
