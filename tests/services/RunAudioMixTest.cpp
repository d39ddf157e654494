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
using Samples = std::vector<double>;

constexpr int kFrameSamples = engine::AudioModule::kSampleRate / 60;
constexpr int kFrames = 220;
constexpr int kMusicFadeFrames = 72;  // 1.2 s at 60 frames per second
// The replay's frames: Enter, the finger down, the finger up.
// The interface starts the run itself, on the first frame after the loop's start grace.
constexpr int kRunStartFrame = 12;
constexpr int kPressFrame = 110;
constexpr int kReleaseFrame = 130;
// A clip's gain that counts as clearly heard; a fit residual that leaves only a trace; how far
// a frame's gain may stray from the fade's (the device eases each change over the frame).
constexpr double kHeard = 0.25;
constexpr double kTrace = 0.05;
constexpr double kGainSlack = 0.002;
// Mean absolute level (16-bit) below which a stretch of the mix holds nothing but rounding.
constexpr double kQuiet = 2;
// Frames a catch's sounds are fitted over.
constexpr int kCatchWindow = 6;

// Channel 0 of a clip, as numbers to fit.
Samples Channel0(const AudioClip& clip) {
    Samples out;
    const auto& samples = clip.Samples();
    for (size_t i = 0; i < samples.size(); i += static_cast<size_t>(clip.Channels()))
        out.push_back(samples[i]);
    return out;
}

Samples Sound(const std::string& name) {
    auto clip = AudioClip::FromFile(std::filesystem::path(PLIMO_BAKED_RESOURCES) /
                                    "PlimoLeap/Sound" / (name + ".wav"));
    return clip ? Channel0(*clip) : Samples{};
}

size_t FrameStart(int frame) {
    return static_cast<size_t>(frame - 1) * kFrameSamples;
}

// A clip as the mix would hold it when played from the first sample of `frame` (from 1).
struct Placed {
    const Samples* clip;
    int frame;
    double At(size_t sample) const {
        const size_t start = FrameStart(frame);
        if (sample < start || sample - start >= clip->size()) return 0;
        return (*clip)[sample - start];
    }
};

// Clips fitted together to frames first..last by least squares: the gain each was played at,
// and what is left once they are taken out, relative to the stretch's level. The offline mix is
// exact (no dither), so the clips that really play there fit with a residual of rounding alone.
struct Fit {
    std::vector<double> gains;
    double residual = 1;
};

Fit FitClips(const Samples& signal, const std::vector<Placed>& clips, int first, int last) {
    const size_t n = clips.size();
    const size_t from = FrameStart(first);
    const size_t to = std::min(signal.size(), FrameStart(last + 1));
    // Normal equations [A | b], solved by elimination with partial pivoting.
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0));
    double level = 0;
    for (size_t i = from; i < to; ++i) {
        level += std::fabs(signal[i]);
        for (size_t j = 0; j < n; ++j) {
            const double cj = clips[j].At(i);
            for (size_t k = 0; k < n; ++k)
                m[j][k] += cj * clips[k].At(i);
            m[j][n] += cj * signal[i];
        }
    }
    for (size_t c = 0; c < n; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < n; ++r) {
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
        }
        std::swap(m[c], m[pivot]);
        if (m[c][c] == 0 || level == 0) return {std::vector<double>(n, 0), 1};
        for (size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = m[r][c] / m[c][c];
            for (size_t k = c; k <= n; ++k)
                m[r][k] -= f * m[c][k];
        }
    }
    Fit fit;
    for (size_t j = 0; j < n; ++j)
        fit.gains.push_back(m[j][n] / m[j][j]);
    fit.residual = 0;
    for (size_t i = from; i < to; ++i) {
        double rest = signal[i];
        for (size_t j = 0; j < n; ++j)
            rest -= fit.gains[j] * clips[j].At(i);
        fit.residual += std::fabs(rest);
    }
    fit.residual /= level;
    return fit;
}

// The clip holds sound somewhere in the frame (a fit over a silent clip has no answer).
bool PlaysIn(const Placed& clip, int frame) {
    for (size_t i = FrameStart(frame); i < FrameStart(frame + 1); ++i) {
        if (clip.At(i) != 0) return true;
    }
    return false;
}

void Subtract(Samples& signal, const Placed& clip, double gain) {
    for (size_t i = FrameStart(clip.frame); i < signal.size(); ++i)
        signal[i] -= gain * clip.At(i);
}

// Mean absolute level of frames first..last.
double Level(const Samples& signal, int first, int last) {
    const size_t from = FrameStart(first);
    const size_t to = std::min(signal.size(), FrameStart(last + 1));
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += std::fabs(signal[i]);
    return to > from ? sum / static_cast<double>(to - from) : 0;
}

// A one-shot played from `frame`: heard, and alone with what was already taken out.
void ExpectPlayedAt(Samples& effects, const Samples& clip, int frame, int last, const char* what) {
    const Placed placed{&clip, frame};
    const Fit fit = FitClips(effects, {placed}, frame, last);
    EXPECT_GT(fit.gains[0], kHeard) << what;
    EXPECT_LT(fit.residual, kTrace) << what;
    Subtract(effects, placed, fit.gains[0]);
}

// The game itself, headless, replaying the start of a climb and one shot in the run scene into a
// WAV file (on a small screen: what is heard does not depend on it, and it draws faster).
TEST(RunAudioMix, TheRunIsHeardFromItsFirstFrame) {
    TempDir dir;
    const auto out = dir.Path() / "run.wav";
    const auto replay = std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/services/run_audio.jsonl";
    const std::string command =
        std::string(PLIMO_GAME_BINARY) +
        " --headless --scene PlimoClimb --screen 270x585 --seed 7 --frames " +
        std::to_string(kFrames) + " --input " + replay.string() + " --data-dir " +
        dir.Path().string() + " --audio-out " + out.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto file = AudioClip::FromFile(out);
    ASSERT_TRUE(file);
    const Samples mix = Channel0(*file);
    ASSERT_EQ(mix.size(), static_cast<size_t>(kFrames) * kFrameSamples);
    const Samples music = Sound("music_gameplay_loop");
    const Samples runStart = Sound("run_start");
    const Samples aim = Sound("rope_aim_start");
    const Samples fire = Sound("rope_fire");
    const Samples land = Sound("land");
    const Samples precise = Sound("ring_precise");
    const Samples arrive = Sound("ring_arrive");
    for (const Samples* clip : {&music, &runStart, &aim, &fire, &land, &precise, &arrive}) {
        ASSERT_FALSE(clip->empty());
    }

    // The gameplay music from the very first frame, rising with the crossfade, then steady at
    // the stored music volume.
    const double full = PlimoPreferences::DefaultMusic;
    const Placed song{&music, 1};
    EXPECT_GT(FitClips(mix, {song}, 1, 1).gains[0], 0);
    // While the run's chord sounds, the music is told apart from it.
    const Placed start{&runStart, kRunStartFrame};
    auto sounding = [&start](int frame) {
        for (size_t i = FrameStart(frame); i < FrameStart(frame + 1); ++i) {
            if (start.At(i) != 0) return true;
        }
        return false;
    };
    // The course's first laser lies across the shaft in view: once the run is live it warns,
    // then fires, with its hum looping while it fires. Its sounds are fitted with the others.
    const Samples laserFire = Sound("laser_fire");
    const Samples laserLoop = Sound("laser_loop");
    ASSERT_FALSE(laserFire.empty() || laserLoop.empty());
    Samples hum;
    while (hum.size() < mix.size())
        hum.insert(hum.end(), laserLoop.begin(), laserLoop.end());
    // The hum's gain is eased within a frame as it fades in and out: a ramp across each frame.
    Samples humRamp(hum.size());
    for (size_t i = 0; i < hum.size(); ++i) {
        humRamp[i] = hum[i] * static_cast<double>(i % kFrameSamples) / kFrameSamples;
    }
    int fireFrame = 0;
    for (int frame = kRunStartFrame + 1; frame + 2 < kPressFrame && !fireFrame; ++frame) {
        std::vector<Placed> clips{song, {&laserFire, frame}, {&hum, frame}};
        if (sounding(frame)) clips.push_back(start);
        const Fit fit = FitClips(mix, clips, frame, frame + 2);
        if (fit.residual < kTrace && fit.gains[1] > kTrace) fireFrame = frame;
    }
    ASSERT_GT(fireFrame, 0) << "the first laser's shot not heard";
    // The laser's sounds playing in a frame.
    auto laser = [&](int frame) {
        std::vector<Placed> clips;
        for (const Samples* clip : {&laserFire, static_cast<const Samples*>(&hum),
                                    static_cast<const Samples*>(&humRamp)}) {
            const Placed placed{clip, fireFrame};
            if (frame >= fireFrame && PlaysIn(placed, frame)) clips.push_back(placed);
        }
        return clips;
    };
    // Each frame's fitted laser sounds, taken out of the effects below.
    struct Fitted {
        Placed clip;
        double gain;
        int frame;
    };
    std::vector<Fitted> laserFitted;
    auto fitWithLaser = [&](const Samples& signal, std::vector<Placed> clips, int frame) {
        const size_t own = clips.size();
        for (const Placed& l : laser(frame))
            clips.push_back(l);
        const Fit fit = FitClips(signal, clips, frame, frame);
        for (size_t k = own; k < clips.size(); ++k)
            laserFitted.push_back({clips[k], fit.gains[k], frame});
        return fit;
    };

    std::vector<double> musicGain(kPressFrame, full);
    double chordGain = 0;
    for (int frame = 1; frame < kPressFrame; ++frame) {
        const bool chord = frame >= kRunStartFrame && sounding(frame);
        std::vector<Placed> clips{song};
        if (chord) clips.push_back(start);
        const Fit fit = fitWithLaser(mix, clips, frame);
        musicGain[static_cast<size_t>(frame)] = fit.gains[0];
        if (frame == kRunStartFrame) chordGain = fit.gains[1];
        const double low = full * std::min(frame - 1, kMusicFadeFrames) / kMusicFadeFrames;
        const double high = full * std::min(frame, kMusicFadeFrames) / kMusicFadeFrames;
        EXPECT_GE(fit.gains[0], low - kGainSlack) << "frame " << frame;
        EXPECT_LE(fit.gains[0], high + kGainSlack) << "frame " << frame;
        // The fade's steps are eased across each frame; once steady the fit is exact.
        if (frame > kMusicFadeFrames) {
            EXPECT_LT(fit.residual, kTrace) << "frame " << frame;
        }
    }

    // On top of the music: the run's chord as the run starts, the aim at the press, and nothing
    // else until the release.
    EXPECT_GT(chordGain, kHeard) << "run start";
    Samples effects = mix;
    // The music as fitted frame by frame while it fades in, then steady.
    for (size_t i = 0; i < effects.size(); ++i) {
        const auto frame = static_cast<size_t>(1 + i / kFrameSamples);
        effects[i] -= (frame < musicGain.size() ? musicGain[frame] : full) * song.At(i);
    }
    Subtract(effects, start, chordGain);
    // Under the aim, the laser's sounds are fitted frame by frame with it.
    for (int frame = kPressFrame; frame < kReleaseFrame; ++frame) {
        const Placed pressed{&aim, kPressFrame};
        fitWithLaser(effects,
                     PlaysIn(pressed, frame) ? std::vector<Placed>{pressed} : std::vector<Placed>{},
                     frame);
    }
    for (const Fitted& f : laserFitted) {
        const size_t end = std::min(effects.size(), FrameStart(f.frame + 1));
        for (size_t i = FrameStart(f.frame); i < end; ++i)
            effects[i] -= f.gain * f.clip.At(i);
    }
    ExpectPlayedAt(effects, aim, kPressFrame, kReleaseFrame - 1, "aim");
    EXPECT_LT(Level(effects, kMusicFadeFrames + 1, kReleaseFrame - 1), kQuiet);

    // The launch, from the frame of the release. Its pitch is jittered, so it is known by its
    // energy rather than by its samples.
    EXPECT_GT(Level(effects, kReleaseFrame, kReleaseFrame + 2), kHeard * Level(fire, 1, 3));

    // The catch: the cup's sound and the landing note start together, after the flight.
    int catchFrame = 0;
    double landGain = 0;
    for (int frame = kReleaseFrame + 1; frame + kCatchWindow <= kFrames && !catchFrame; ++frame) {
        for (const Samples* ring : {&precise, &arrive}) {
            std::vector<Placed> clips{{&land, frame}, {ring, frame}};
            for (const Placed& l : laser(frame))
                clips.push_back(l);
            const Fit fit = FitClips(effects, clips, frame, frame + kCatchWindow - 1);
            if (fit.residual < kTrace && fit.gains[1] > kHeard) {
                catchFrame = frame;
                landGain = fit.gains[0];
                break;
            }
        }
    }
    ASSERT_GT(catchFrame, 0) << "no catch heard";
    EXPECT_GT(landGain, kHeard) << "the landing note at the catch, frame " << catchFrame;
}

}  // namespace
}  // namespace plimo::test
