#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sfxsynth/Instrument.h"

namespace sfxsynth {

// A parsed recipe: instruments and the notes they play, all times in seconds.
struct Recipe {
    struct Note {
        std::size_t instrument = 0;
        double start = 0.0;
        double frequency = kMiddleC;
        double gate = 0.2;  // how long the note is held before its release
        double velocity = 1.0;
        bool drone = false;  // held steady for the whole loop, with no start or end
    };
    struct Room {
        double size = 0.5;
        double damp = 0.5;
    };
    struct Echo {
        double time = 0.25;
        double feedback = 0.3;
        double damp = 0.3;
    };

    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    std::optional<double> length;
    bool loop = false;
    bool stereo = false;
    std::uint32_t seed = 1;
    Room room;
    Echo echo;
};

}  // namespace sfxsynth
