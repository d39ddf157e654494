/*
 * Checks the sound tool at three points: recipe text, mastered buffers and the finished clips.
 * Recipe tests parse short texts and look at the error's line or at the resulting notes. Mastering
 * tests process made-up signals in place and measure them afterwards. The last test reads the
 * baked WAV files with a small reader of its own, so it does not lean on the tool's own code for
 * the format.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "sfxsynth/LoudnessMeter.h"
#include "sfxsynth/Mastering.h"
#include "sfxsynth/RecipeError.h"
#include "sfxsynth/RecipeParser.h"

namespace plimo::test {
namespace {

using sfxsynth::AudioBuffer;
using sfxsynth::Recipe;
using sfxsynth::RecipeError;
using sfxsynth::RecipeParser;
using ::testing::HasSubstr;

constexpr const char* kSine = "instrument a\n osc sine\nend\n";

TEST(SfxSynthRecipe, FaultsNameTheirLine) {
    struct Case {
        const char* fault;
        std::string text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"unknown statement", std::string(kSine) + "note a C5\nbloop 3\n", 5,
         "unknown statement 'bloop'"},
        {"bad pitch", std::string(kSine) + "note a H5\n", 4, "'H5' is not a pitch"},
        {"misspelt option", "instrument a\n osc sine levl=2\nend\nnote a\n", 2, "no option 'levl'"},
        {"out of range", "instrument a\n osc sine\n pan 3\nend\nnote a\n", 3,
         "pan must be between -1 and 1"},
        {"nan", std::string(kSine) + "note a nanhz\n", 4, "pitch must be between"},
        {"undefined instrument", "note piano C4\n", 1, "no instrument named 'piano'"},
        {"missing end", "instrument a\n osc sine\nnote a C5\n", 3,
         "cannot appear inside instrument 'a' (missing 'end'?)"},
        {"unclosed block", "\ninstrument a\n osc sine\n", 2, "instrument 'a' has no 'end'"},
        {"beats without tempo", std::string(kSine) + "note a C5 at=1b\n", 4, "need a 'tempo'"},
        {"short bar", "tempo 120\n" + std::string(kSine) + "seq a step=1/8 : C5 D5 E5 F5 | G5\n", 5,
         "bar 1 has 4 steps, a bar of this step has 8"},
        {"hold with nothing", "tempo 120\n" + std::string(kSine) + "seq a step=1/4 : - C5\n", 5,
         "'-' holds a note"},
        {"note after loop end", "loop\nlength 1\n" + std::string(kSine) + "note a at=1.5\n", 6,
         "after the clip's end"},
        {"drone outside a loop", std::string(kSine) + "drone a C3\n", 4, "only in a 'loop'"},
        {"no notes", std::string(kSine) + "\n", 5, "plays no notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            // The result is dropped because returning at all is the failure.
            RecipeParser::Parse(c.text, "bad.synth");
            ADD_FAILURE() << "parsed without an error";
        } catch (const RecipeError& error) {
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_THAT(error.what(), HasSubstr("bad.synth:" + std::to_string(c.line) + ": "));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(SfxSynthRecipe, SequenceStepsBecomeTimedNotes) {
    // At 120 bpm an eighth is 0.25 s; '-' holds, '.' rests, '+' stacks, '@' sets velocity.
    Recipe recipe =
        RecipeParser::Parse("tempo 120\n" + std::string(kSine) +
                                "seq a step=1/8 at=1bar gate=0.5 : C4+E4 - . A4@0.5 . . . . |"
                                " x . . . . . . .\n",
                            "seq.synth");
    // Sixteen steps give four notes: two from the stacked first step, then A4 and x. Holds and
    // rests add none.
    ASSERT_EQ(recipe.notes.size(), 4u);
    const Recipe::Note& c4 = recipe.notes[0];
    const Recipe::Note& e4 = recipe.notes[1];
    const Recipe::Note& a4 = recipe.notes[2];
    const Recipe::Note& x = recipe.notes[3];
    // One bar is four beats of 0.5 s, so "at=1bar" starts the sequence at 2.0 s.
    EXPECT_DOUBLE_EQ(c4.start, 2.0);
    EXPECT_DOUBLE_EQ(e4.start, 2.0);
    EXPECT_DOUBLE_EQ(c4.gate, 0.25);  // two steps at half gate
    EXPECT_NEAR(c4.frequency, 261.63, 0.01);
    EXPECT_NEAR(e4.frequency, 329.63, 0.01);
    // A4 is the fourth step, three eighths in: 2.0 + 3 * 0.25.
    EXPECT_DOUBLE_EQ(a4.start, 2.75);
    EXPECT_NEAR(a4.frequency, 440.0, 1e-9);
    EXPECT_DOUBLE_EQ(a4.velocity, 0.5);
    // Eight steps of 0.25 s after 2.0 s.
    EXPECT_DOUBLE_EQ(x.start, 4.0);  // the second bar, on the instrument's own pitch
    EXPECT_NEAR(x.frequency, recipe.instruments[0].defaultFrequency, 1e-9);
}

// A mono 440 Hz tone; half a second at 44100 samples a second is 22050 frames.
AudioBuffer Sine(double amplitude, double seconds) {
    AudioBuffer buffer(1, static_cast<std::size_t>(seconds * sfxsynth::kSampleRate));
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        buffer.At(i, 0) = static_cast<float>(amplitude * std::sin(i * 2 * M_PI * 440.0 / 44100));
    }
    return buffer;
}

TEST(SfxSynthMastering, EvensOutLoudnessAndNeverPassesTheCeiling) {
    // The two tones start a factor of 90 apart, about 39 dB, and must end within 0.1 of each other
    // on the meter.
    AudioBuffer quiet = Sine(0.01, 0.5);
    AudioBuffer loud = Sine(0.9, 0.5);
    sfxsynth::Mastering::Master(quiet, false);
    sfxsynth::Mastering::Master(loud, false);
    EXPECT_NEAR(sfxsynth::LoudnessMeter::LoudestWindow(quiet, false),
                sfxsynth::LoudnessMeter::LoudestWindow(loud, false), 0.1);

    // A lone click would need far more gain than the ceiling allows.
    AudioBuffer click(1, 4410);
    click.At(100, 0) = 0.001f;
    sfxsynth::Mastering::Master(click, false);
    // The ceiling is -1 dBFS, about 0.891, so the click would need a gain of about 891 to reach
    // it. The two bounds together require it to be raised close to the ceiling but not past it.
    EXPECT_LE(sfxsynth::Mastering::Peak(click), std::pow(10.0, -1.0 / 20.0));
    EXPECT_GT(sfxsynth::Mastering::Peak(click), 0.8);
}

// The baked clips, read the way a plain WAV decoder would.
struct Clip {
    // Zero means that no format chunk has been read yet. Frames() divides by this, so it may be
    // called only once it is set; ReadWav returns only clips with one or two channels.
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::size_t Frames() const { return samples.size() / channels; }
};

// Reads a little-endian number by starting at its highest byte: 44 AC 00 00 in hex becomes 0xAC44,
// which is 44100. The caller must make sure the bytes exist, as the index is not checked.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | b[at + i];
    return value;
}

// Fails the test with the reason when the header is not 16-bit PCM at 44.1 kHz.
std::optional<Clip> ReadWav(const std::string& path) {
    // A file that cannot be opened yields no bytes and is then reported by the size check.
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    // 44 bytes is the 12-byte RIFF header, a 24-byte format chunk and the 8-byte head of the data
    // chunk. The length is tested first so that the reads after it stay in range. The stored RIFF
    // size leaves out the first 8 bytes, hence the + 8, and a file cut short fails this
    // comparison.
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE" ||
        Le(bytes, 4, 4) + 8 != bytes.size()) {
        ADD_FAILURE() << path << ": missing or not a RIFF/WAVE file";
        return std::nullopt;
    }
    Clip clip;
    // Walks the chunks after the RIFF header; the condition keeps a full tag and size readable on
    // each turn.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string tag(bytes.begin() + at, bytes.begin() + at + 4);
        std::size_t size = Le(bytes, at + 4, 4);
        // A chunk that claims more bytes than remain ends the walk, which leads to the failure at
        // the bottom.
        if (at + 8 + size > bytes.size()) break;
        if (tag == "fmt ") {
            // The chunk's body starts at + 8. The derived fields must agree with the channel
            // count: stereo needs 4 bytes a frame and 176400 bytes a second.
            clip.channels = static_cast<int>(Le(bytes, at + 10, 2));
            bool pcm16 = Le(bytes, at + 8, 2) == 1 && Le(bytes, at + 12, 4) == 44100 &&
                         Le(bytes, at + 22, 2) == 16 &&
                         Le(bytes, at + 20, 2) == 2u * clip.channels &&
                         Le(bytes, at + 16, 4) == 44100u * 2 * clip.channels;
            if (!pcm16 || clip.channels < 1 || clip.channels > 2) {
                ADD_FAILURE() << path << ": not 16-bit PCM at 44100 Hz";
                return std::nullopt;
            }
        } else if (tag == "data" && clip.channels > 0) {
            // Data is taken only once the channel count is known; a data chunk that comes earlier
            // is skipped like an unknown one. The bound ignores an odd last byte.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                // The cast restores the sign: 0xFFFF becomes -1.
                clip.samples.push_back(static_cast<std::int16_t>(Le(bytes, at + 8 + i, 2)));
            }
            return clip;
        }
        // Chunks are padded to an even length and the stored size does not count the padding, so a
        // size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << path << ": no fmt chunk before the data";
    return std::nullopt;
}

// Samples widen to int before the subtraction, so even the largest step, 65535, fits.
int Step(const Clip& clip, std::size_t frame, std::size_t previous, int channel) {
    return std::abs(clip.samples[frame * clip.channels + channel] -
                    clip.samples[previous * clip.channels + channel]);
}

TEST(SfxSynthBakedSounds, EveryClipIsThereAudibleAndUnclipped) {
    const std::array kNames = {"rope_aim_start", "rope_fire",      "rope_bounce",
                               "jump",           "land",           "hurt",
                               "heal",           "shield_block",   "death",
                               "ring_arrive",    "ring_precise",   "floor_up",
                               "new_best",       "game_over",      "run_start",
                               "saw_loop",       "saw_hit",        "laser_charge",
                               "laser_loop",     "laser_fire",     "laser_hit",
                               "rock_warning",   "rock_fall",      "rock_impact",
                               "hand_loop",      "hand_damage",    "hand_warning",
                               "augment_open",   "augment_select", "debuff_select",
                               "reroll",         "ui_click",       "ui_back",
                               "ui_confirm",     "ui_error",       "ui_purchase",
                               "ui_equip",       "ui_toggle_on",   "ui_toggle_off",
                               "ui_pause",       "ui_resume",      "music_gameplay_loop",
                               "music_menu_loop"};
    // Adjacent string literals join, so a lost comma would silently merge two names; the count
    // turns that into a build error.
    static_assert(kNames.size() == 43);
    // Works out to 29203 of 32767, and the audible floor below to 3276.
    const int ceiling = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20.0));  // -1 dBFS
    const int audible = 32767 / 10;                                             // -20 dBFS

    // Copying each name into a std::string allows the joining and the prefix and suffix tests
    // below.
    for (const std::string name : kNames) {
        SCOPED_TRACE(name);
        auto clip = ReadWav(PLIMO_BAKED_RESOURCES "/PlimoLeap/Sound/" + name + ".wav");
        // ReadWav has already recorded the failure, so the remaining clips are still checked.
        if (!clip) continue;
        // More than 1000 frames also keeps the 64-frame windows at both ends, used below, inside
        // the clip.
        ASSERT_GT(clip->Frames(), 1000u);
        int peak = 0;
        for (std::int16_t sample : clip->samples)
            peak = std::max(peak, std::abs(int{sample}));
        EXPECT_GT(peak, audible);
        EXPECT_LE(peak, ceiling);

        // The two flags are separate: "saw_loop" is held to the loop's joint and also to the mono,
        // four-second limit of effects.
        const bool music = name.starts_with("music_");
        const bool loop = name.ends_with("_loop");
        const double seconds = static_cast<double>(clip->Frames()) / 44100;
        if (music) {
            EXPECT_GE(seconds, 16.0);
            EXPECT_LE(seconds, 32.0);
        } else {
            EXPECT_EQ(clip->channels, 1);
            EXPECT_LE(seconds, 4.0);
        }
        const std::size_t last = clip->Frames() - 1;
        for (int c = 0; c < clip->channels; ++c) {
            if (loop) {
                // The joint from the last sample back to the first is no bigger a step than the
                // ones around it.
                int around = 0;
                // Takes the largest of the 63 steps at each end of the clip, for this channel
                // alone.
                for (std::size_t i = 1; i < 64; ++i) {
                    around = std::max(
                        {around, Step(*clip, i, i - 1, c), Step(*clip, last - i + 1, last - i, c)});
                }
                // With a largest neighbouring step of 100 the joint may be 208; the added 8 leaves
                // some room where the ends are nearly silent.
                EXPECT_LE(Step(*clip, 0, last, c), 2 * around + 8) << "channel " << c;
            } else {
                // One-shots fade in and out, so they start and stop without a click.
                EXPECT_LE(std::abs(int{clip->samples[c]}), 64);
                // 64 is about 0.2 percent of full scale.
                EXPECT_LE(std::abs(int{clip->samples[last * clip->channels + c]}), 64);
            }
        }
    }
}

}  // namespace
}  // namespace plimo::test
