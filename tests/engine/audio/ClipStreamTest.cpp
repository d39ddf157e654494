#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixFixture.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"

namespace plimo::test {
namespace {

constexpr int kRate = AudioModule::kSampleRate;
// Long enough to stream, and several of the stream's buffers long.
constexpr double kClipSeconds = AudioClip::kStreamSeconds + 0.5;

// A stereo clip whose every sample differs from its neighbours, so a piece played twice, left
// out or shifted by one frame changes the mix.
std::vector<int16_t> Jagged() {
    std::vector<int16_t> samples(static_cast<size_t>(kClipSeconds * kRate) * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<int>((i * 7919) % 20000) - 10000);
    return samples;
}

struct Heard {
    std::vector<int16_t> mix;
    std::vector<float> times;  // the source's Time() after each frame
    std::vector<bool> playing;
};

class ClipStreamTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        file_ = dir_.Path() / "long.wav";
        engine::WavWriter writer(file_, kRate, 2);
        ASSERT_TRUE(writer.IsOpen());
        writer.Append(Jagged());
        writer.Close();
    }

    // Plays the clip looping on a source, calls `at` before each of `frames` frames.
    Heard Play(const std::shared_ptr<AudioClip>& clip, int frames,
               const std::function<void(AudioSource&, int)>& at) {
        StartAudio();
        AudioSource* source = MakeSource();
        source->SetClip(clip);
        source->SetLoop(true);
        source->SetVolume(0.5f);
        source->Play();
        Heard heard;
        for (int frame = 1; frame <= frames; ++frame) {
            at(*source, frame);
            RunFrames(1);
            heard.times.push_back(source->Time());
            heard.playing.push_back(source->IsPlaying());
        }
        Finish();
        heard.mix = mix_->Samples();
        return heard;
    }

    std::filesystem::path file_;

  private:
    TempDir dir_;
};

// The music plays from its file a piece at a time; it must be heard exactly as from one buffer
// holding all of it: across the loop's joint and the buffers' joints, through changes of pitch
// and volume (the run's tempo, a pause's lowered music, mute), a seek, unlooping and stopping.
TEST_F(ClipStreamTest, SoundsTheSameAsTheWholeClipInOneBuffer) {
    const struct {
        const char* name;
        int frames;
        std::function<void(AudioSource&, int)> at;
    } cases[] = {
        {"looping, pitch and volume changing", 480,
         [](AudioSource& s, int f) {
             if (f == 100) s.SetPitch(1.5f);
             if (f == 180) s.SetVolume(0.1f);
             if (f == 220) s.SetVolume(0);
             if (f == 260) s.SetVolume(0.8f);
             if (f == 300) s.SetPitch(0.75f);
         }},
        {"unlooped with the next pass not yet read", 600,
         [](AudioSource& s, int f) {
             if (f == 120) s.SetLoop(false);
         }},
        {"unlooped with the next pass already queued", 600,
         [](AudioSource& s, int f) {
             if (f == 300) s.SetLoop(false);
         }},
        {"seeked while playing", 420,
         [](AudioSource& s, int f) {
             if (f == 50) s.SetTime(4);
         }},
        {"stopped, then played again", 300,
         [](AudioSource& s, int f) {
             if (f == 200) s.Stop();
             if (f == 240) s.Play();
         }},
    };
    const std::vector<int16_t> samples = Jagged();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto whole = std::make_shared<AudioClip>("long", kRate, 2, samples);
        auto streamed = engine::ResourceLoader<AudioClip>::Load(file_, "long");
        ASSERT_TRUE(streamed);
        ASSERT_FALSE(whole->Streams());
        ASSERT_TRUE(streamed->Streams());

        const Heard expected = Play(whole, c.frames, c.at);
        const Heard heard = Play(streamed, c.frames, c.at);
        ASSERT_EQ(heard.mix.size(), expected.mix.size());
        EXPECT_TRUE(heard.mix == expected.mix);
        EXPECT_EQ(heard.playing, expected.playing);
        for (size_t i = 0; i < heard.times.size(); ++i)
            ASSERT_NEAR(heard.times[i], expected.times[i], 1.0 / kRate) << "after frame " << i + 1;
    }
}

TEST_F(ClipStreamTest, AStreamedClipReadsItsSamplesFromItsFileIfAsked) {
    auto streamed = engine::ResourceLoader<AudioClip>::Load(file_, "long");
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->Frames(), static_cast<long long>(kClipSeconds * kRate));
    EXPECT_EQ(streamed->Samples(), Jagged());
}

}  // namespace
}  // namespace plimo::test
