#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "services/PlimoPreferences.h"

namespace plimo::test {
namespace {

using engine::AudioClip;

constexpr int kFrameSamples = engine::AudioModule::kSampleRate / 60;
constexpr int kMusicFadeFrames = 72;  // 1.2 s at 60 frames per second
constexpr int kRunStartFrame = 80;    // the Enter of the replay
constexpr int kFrames = 120;
// A clip's gain that counts as clearly heard; a fit residual that leaves only a trace; how far
// a frame's gain may stray from the fade's (the device eases each change over the frame).
constexpr double kHeard = 0.25;
constexpr double kTrace = 0.05;
constexpr double kGainSlack = 0.002;
// Mean absolute level (16-bit) below which a stretch of the mix holds nothing but rounding.
constexpr double kQuiet = 2;

std::shared_ptr<AudioClip> SoundClip(const std::string& name) {
    return AudioClip::FromFile(std::filesystem::path(PLIMO_BAKED_RESOURCES) / "PlimoLeap/Sound" /
                               (name + ".wav"));
}

// Channel 0 of a clip, as numbers to fit.
std::vector<double> Channel0(const AudioClip& clip) {
    std::vector<double> out;
    const auto& samples = clip.Samples();
    for (size_t i = 0; i < samples.size(); i += static_cast<size_t>(clip.Channels()))
        out.push_back(samples[i]);
    return out;
}

size_t FrameStart(int frame) {
    return static_cast<size_t>(frame - 1) * kFrameSamples;
}

// A clip fitted to a stretch of the mix by least squares: the gain it was played at, and what
// is left of the stretch once that is taken out, relative to the stretch's level. The offline mix
// is exact (no dither), so a clip played from a frame's first sample fits there with a residual
// of rounding alone.
struct Fit {
    double gain = 0;
    double residual = 1;
};

// `signal` from `frame` on, against `clip` from the sample it had reached by then when it
// started at `clipFrame` (frames count from 1).
Fit FitClip(const std::vector<double>& signal, const std::vector<double>& clip, int clipFrame,
            int frame, int frames = 1) {
    const size_t at = FrameStart(frame);
    const size_t in = FrameStart(frame) - FrameStart(clipFrame);
    const size_t n = std::min({static_cast<size_t>(frames) * kFrameSamples,
                               signal.size() - std::min(signal.size(), at),
                               clip.size() - std::min(clip.size(), in)});
    double dot = 0, norm = 0, level = 0;
    for (size_t i = 0; i < n; ++i) {
        dot += signal[at + i] * clip[in + i];
        norm += clip[in + i] * clip[in + i];
        level += std::fabs(signal[at + i]);
    }
    if (norm <= 0 || level <= 0) return {};
    Fit fit{dot / norm, 0};
    for (size_t i = 0; i < n; ++i)
        fit.residual += std::fabs(signal[at + i] - fit.gain * clip[in + i]);
    fit.residual /= level;
    return fit;
}

// Mean absolute level of frames first..last.
double Level(const std::vector<double>& signal, int first, int last) {
    const size_t from = FrameStart(first);
    const size_t to = std::min(signal.size(), FrameStart(last + 1));
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += std::fabs(signal[i]);
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

// The game itself, headless, replaying the start of a climb in the run scene into a WAV file (on
// a small screen: what is heard does not depend on it, and it draws faster).
TEST(RunAudioMix, TheRunIsHeardFromItsFirstFrame) {
    TempDir dir;
    const auto out = dir.Path() / "run.wav";
    const auto replay = std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/services/run_audio.jsonl";
    const std::string command =
        std::string(PLIMO_GAME_BINARY) +
        " --headless --scene PlimoClimb --screen 270x585 --seed 7 --frames " +
        std::to_string(kFrames) + " --input " + replay.string() + " --data-dir " +
        dir.Path().string() + " --audio-out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto file = AudioClip::FromFile(out);
    ASSERT_TRUE(file);
    const std::vector<double> mix = Channel0(*file);
    ASSERT_EQ(mix.size(), static_cast<size_t>(kFrames) * kFrameSamples);
    auto musicClip = SoundClip("music_gameplay_loop");
    auto runStartClip = SoundClip("run_start");
    ASSERT_TRUE(musicClip && runStartClip);
    const std::vector<double> music = Channel0(*musicClip);
    const std::vector<double> runStart = Channel0(*runStartClip);

    // The gameplay music from the very first frame, rising with the crossfade, then steady at
    // the stored music volume.
    const double full = PlimoPreferences::DefaultMusic;
    EXPECT_GT(FitClip(mix, music, 1, 1).gain, 0);
    for (int frame = 1; frame < kRunStartFrame; ++frame) {
        const Fit fit = FitClip(mix, music, 1, frame);
        const double low = full * std::min(frame - 1, kMusicFadeFrames) / kMusicFadeFrames;
        const double high = full * std::min(frame, kMusicFadeFrames) / kMusicFadeFrames;
        EXPECT_GE(fit.gain, low - kGainSlack) << "frame " << frame;
        EXPECT_LE(fit.gain, high + kGainSlack) << "frame " << frame;
        // The fade's steps are eased across each frame; once steady the fit is exact.
        if (frame > kMusicFadeFrames) {
            EXPECT_LT(fit.residual, kTrace) << "frame " << frame;
        }
    }

    // On top of the steady music: nothing until the run starts, then its chord from the frame
    // of the key press.
    std::vector<double> effects = mix;
    for (size_t i = 0; i < effects.size() && i < music.size(); ++i)
        effects[i] -= full * music[i];
    EXPECT_LT(Level(effects, kMusicFadeFrames + 1, kRunStartFrame - 1), kQuiet);
    const Fit chord = FitClip(effects, runStart, kRunStartFrame, kRunStartFrame, 6);
    EXPECT_GT(chord.gain, kHeard);
    EXPECT_LT(chord.residual, kTrace);
}

}  // namespace
}  // namespace plimo::test
