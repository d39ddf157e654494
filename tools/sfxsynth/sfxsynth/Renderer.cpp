/*
 * Mixes the notes of a recipe into one buffer and adds shared reverb and echo. Each note is
 * rendered by a Voice, panned, and summed into the dry buffer and, scaled by its instrument's
 * sends, into a bus for each effect in use. The effects then run over their buses and add their
 * wet output to the dry buffer. Loops wrap what runs past the end back to the start, while
 * one-shots are cut at a set length or sized to fit.
 */
#include "sfxsynth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "sfxsynth/Echo.h"
#include "sfxsynth/Noise.h"
#include "sfxsynth/Reverb.h"
#include "sfxsynth/Voice.h"

namespace sfxsynth {

namespace {

// Rounds to nearest, so that a tiny floating-point error below a whole frame does not lose that
// frame.
std::size_t toFrames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// Runs an effect over a bus and adds its wet output into `mix`. A loop's bus is fed round again
// until the effect's tail has died away, and only the last round is kept.
template <typename Effect>
void addEffect(Effect& effect, const AudioBuffer& bus, bool loop, AudioBuffer& mix) {
    const std::size_t frames = bus.Frames();
    const std::size_t tail = toFrames(effect.TailSeconds());
    const int channels = bus.Channels();
    auto feed = [&](std::size_t frame) {
        // Past the end of the bus the effect is fed silence, which lets its tail ring out. In
        // mono, channels - 1 is 0, so both inputs get the same sample.
        float left = frame < frames ? bus.At(frame, 0) : 0.0f;
        float right = frame < frames ? bus.At(frame, channels - 1) : 0.0f;
        return effect.Process(left, right);
    };
    if (loop) {
        // One kept round plus enough warm-up rounds to cover the tail: 250 tail frames over a
        // 100-frame loop give 1 + 349 / 100 = 4. Render keeps frames above 0, which the division
        // needs.
        const std::size_t rounds = 1 + (tail + frames - 1) / frames;
        for (std::size_t round = 0; round + 1 < rounds; ++round) {
            for (std::size_t frame = 0; frame < frames; ++frame)
                feed(frame);
        }
        for (std::size_t frame = 0; frame < frames; ++frame) {
            auto wet = feed(frame);
            for (int c = 0; c < channels; ++c)
                mix.At(frame, c) += wet[c];
        }
        return;
    }
    // With a set length the mix is no longer than the bus, so the tail is cut there.
    const std::size_t total = std::min(mix.Frames(), frames + tail);
    for (std::size_t frame = 0; frame < total; ++frame) {
        auto wet = feed(frame);
        for (int c = 0; c < channels; ++c)
            mix.At(frame, c) += wet[c];
    }
}

}  // namespace

AudioBuffer Renderer::Render(const Recipe& recipe) {
    const int channels = recipe.stereo ? 2 : 1;
    // An effect is built only when some instrument sends to it.
    const auto sendsTo = [&](double Instrument::*send) {
        return std::ranges::any_of(
            recipe.instruments, [](double level) { return level > 0.0; }, send);
    };
    std::optional<Reverb> reverb;
    if (sendsTo(&Instrument::reverbSend)) reverb.emplace(recipe.room.size, recipe.room.damp);
    std::optional<Echo> echo;
    if (sendsTo(&Instrument::echoSend)) {
        echo.emplace(recipe.echo.time, recipe.echo.feedback, recipe.echo.damp);
    }

    std::size_t frames = 0;
    if (recipe.length) {
        frames = toFrames(*recipe.length);
    } else {
        for (const Recipe::Note& note : recipe.notes) {
            const Instrument& instrument = recipe.instruments[note.instrument];
            frames =
                std::max(frames, toFrames(note.start + Voice::Duration(instrument, note.gate)));
        }
    }
    frames = std::max<std::size_t>(frames, 1);

    AudioBuffer dry(channels, frames);
    AudioBuffer reverbBus(channels, reverb ? frames : 0);
    AudioBuffer echoBus(channels, echo ? frames : 0);
    for (std::size_t n = 0; n < recipe.notes.size(); ++n) {
        const Recipe::Note& note = recipe.notes[n];
        const Instrument& instrument = recipe.instruments[note.instrument];
        // The index gives each note its own seed, so inserting a note changes the seeds of those
        // after it.
        const std::uint32_t seed =
            Noise::Mix(recipe.seed * 104729u + static_cast<std::uint32_t>(n));
        std::vector<float> samples =
            Voice(instrument, note, seed, recipe.loop ? *recipe.length : 0.0).Render();
        // Equal-power pan; a mono clip ignores it.
        double angle = (instrument.pan + 1.0) * std::numbers::pi / 4.0;
        // A centred pan gives about 0.707 on both sides; the squares sum to 1 at every position.
        const double pans[2] = {channels == 2 ? std::cos(angle) : 1.0, std::sin(angle)};
        const std::size_t start = toFrames(note.start);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::size_t frame = start + i;
            if (recipe.loop) {
                // In a loop of 100 frames, a sample due at frame 105 lands on frame 5.
                frame %= frames;
            } else if (frame >= frames) {
                break;
            }
            for (int c = 0; c < channels; ++c) {
                const float value = static_cast<float>(samples[i] * pans[c]);
                dry.At(frame, c) += value;
                if (reverb)
                    reverbBus.At(frame, c) += value * static_cast<float>(instrument.reverbSend);
                if (echo) echoBus.At(frame, c) += value * static_cast<float>(instrument.echoSend);
            }
        }
    }

    // A one-shot without a set length keeps room for its effect tails; trimming comes later.
    if (!recipe.loop && !recipe.length) {
        // The tails overlap, so room for the longer one is enough. The resize must come before
        // addEffect, which stops at the end of the mix.
        double tail = 0.0;
        if (reverb) tail = std::max(tail, reverb->TailSeconds());
        if (echo) tail = std::max(tail, echo->TailSeconds());
        dry.Resize(frames + toFrames(tail));
    }
    if (reverb) addEffect(*reverb, reverbBus, recipe.loop, dry);
    if (echo) addEffect(*echo, echoBus, recipe.loop, dry);
    return dry;
}

}  // namespace sfxsynth
