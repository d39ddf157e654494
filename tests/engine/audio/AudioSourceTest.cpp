/*
 * Plays sounds through AudioSource and judges them mainly by the mix that the engine writes to a
 * WAV file. Tests of the mix call StartAudio(), make sources, change them between batches of
 * frames, and then call Finish(), which stops the engine and loads the file into mix_. At() and
 * SoundingFrames() read mix_, so they come after Finish(), while questions to a source, such as
 * IsPlaying(), come before it. Expected frame numbers count from 1, with 735 samples per channel
 * in each. Two tests check sources that have no mix to read, and the last one runs the game binary
 * as its own process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixFixture.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VoicePool.h"
#include "engine/audio/WavWriter.h"

namespace plimo::test {
namespace {

// The first shot covers frames 1 to 30 and the second 11 to 40, with the volume halved from frame
// 21 on. That leaves both at full volume in frame 15, both at half in frame 25 and the second
// alone in frame 35.
TEST_F(AudioTest, OneShotsOverlapAndFollowTheSourceVolume) {
    StartAudio();
    AudioSource* source = MakeSource();
    auto clip = Level(0.5f);  // 30 frames
    source->PlayOneShot(clip);
    RunFrames(10);
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(source->ActiveVoices(), 2);
    // One-shots count as voices but not as playing, which reports on the source's own clip started
    // by Play().
    EXPECT_FALSE(source->IsPlaying());
    RunFrames(10);
    source->SetVolume(0.5f);
    RunFrames(20);
    EXPECT_EQ(source->ActiveVoices(), 0);
    Finish();

    // The other levels are compared with this measured one, so the test needs no knowledge of the
    // absolute gain. The lower bound matters: in a silent mix every ratio below would hold as 0 =
    // 0.
    double one = At(5);
    ASSERT_GT(one, 1000);
    EXPECT_NEAR(At(15), 1.5 * one, 0.01 * one);   // both, the second at half
    EXPECT_NEAR(At(25), 0.75 * one, 0.01 * one);  // both follow the lowered volume
    EXPECT_NEAR(At(35), 0.25 * one, 0.01 * one);  // the first has ended
    EXPECT_EQ(At(41), 0);
}

// The expected length is the rest of the clip divided by the pitch, in frames of 1/60 second.
// Starting at 0.25 of 0.5 seconds at pitch 2 leaves 0.25 / 2 = 0.125 seconds, or 7.5 frames, given
// as 8 and checked within one frame.
TEST_F(AudioTest, PitchAndStartTimeSetThePlayedLength) {
    const struct {
        float pitch;
        float startTime;
        int frames;
    } cases[] = {{1, 0, 30}, {2, 0, 15}, {0.5f, 0, 60}, {1, 0.25f, 15}, {2, 0.25f, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + " from " + std::to_string(c.startTime));
        StartAudio();
        AudioSource* source = MakeSource();
        source->SetClip(Level(0.5f));
        source->SetPitch(c.pitch);
        source->SetTime(c.startTime);
        source->Play();
        RunFrames(3);
        EXPECT_TRUE(source->IsPlaying());
        // Time() counts in clip seconds, so it advances by the pitch: from 0.25 at pitch 2, three
        // frames lead to 0.25 + 3 * 2 / 60 = 0.35.
        EXPECT_NEAR(source->Time(), c.startTime + 3 * c.pitch / 60, 0.01);
        // Together with the first 3 frames this makes 73, more than the 60 of the slowest case.
        RunFrames(70);
        EXPECT_FALSE(source->IsPlaying());
        Finish();
        auto sounding = SoundingFrames();
        ASSERT_FALSE(sounding.empty());
        EXPECT_EQ(sounding.front(), 1);
        EXPECT_NEAR(sounding.back(), c.frames, 1);
        // The list is ascending and starts at 1, so its size equals its last entry exactly when no
        // frame in between is missing.
        EXPECT_EQ(static_cast<int>(sounding.size()), sounding.back());  // no gap
    }
}

// A clip from a file leaves its samples to the device once it has played; asked for them
// afterwards, it reads them again, the same length and the same samples.
TEST_F(AudioTest, AFilesClipPlaysFromTheDevicesCopyAndReadsItsSamplesAgain) {
    TempDir dir;
    const auto file = dir.Path() / "level.wav";
    const std::vector<int16_t> samples(AudioModule::kSampleRate / 4, 8000);
    {
        engine::WavWriter writer(file, AudioModule::kSampleRate, 1);
        ASSERT_TRUE(writer.IsOpen());
        writer.Append(samples);
        writer.Close();
    }
    // The writer is closed by now, so the loader finds a complete file. The folder lives to the
    // end of the test because Samples() below reads the file again.
    StartAudio();
    std::shared_ptr<AudioClip> clip = engine::ResourceLoader<AudioClip>::Load(file, "level");
    ASSERT_TRUE(clip);
    AudioSource* source = MakeSource();
    source->SetClip(clip);
    source->Play();
    // A quarter second is 15 frames, so after 20 the clip has ended before its samples are asked
    // for.
    RunFrames(20);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(clip->Frames(), static_cast<long long>(samples.size()));
    EXPECT_EQ(clip->Samples(), samples);
    Finish();
    const std::vector<int> sounding = SoundingFrames();
    ASSERT_FALSE(sounding.empty());
    EXPECT_NEAR(sounding.back(), 15, 1) << "a quarter second was heard";
}

TEST_F(AudioTest, LoopsUntilStoppedOrUnlooped) {
    StartAudio();
    AudioSource* source = MakeSource();
    source->SetClip(Level(0.1f));  // 6 frames
    source->SetLoop(true);
    source->Play();
    RunFrames(30);
    EXPECT_TRUE(source->IsPlaying());
    // Five passes of 6 frames have just been played. Whichever pass counts as current here must
    // end by frame 36, which leaves silence before the second Play() in frame 41.
    source->SetLoop(false);  // the current pass is the last
    RunFrames(10);
    EXPECT_FALSE(source->IsPlaying());
    source->SetLoop(true);
    source->Play();
    RunFrames(5);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // These frames stay in the mix as 46 to 50, where any sound left over after Stop() would show
    // up.
    RunFrames(5);
    Finish();

    auto sounding = SoundingFrames();
    ASSERT_GE(sounding.size(), 35u);
    for (int f = 1; f <= 30; ++f)
        EXPECT_EQ(sounding[f - 1], f);  // seamless across the loop joints
    // The last five entries belong to the second Play(), so the sixth from the end is the last
    // frame heard of the unlooped run.
    EXPECT_LE(sounding[sounding.size() - 6], 36);
    EXPECT_EQ(std::vector<int>(sounding.end() - 5, sounding.end()),
              (std::vector<int>{41, 42, 43, 44, 45}));
}

TEST_F(AudioTest, DestroyedOrDisabledSourcesFallSilentAtOnce) {
    StartAudio();
    AudioSource* destroyed = MakeSource("Destroyed");
    AudioSource* disabled = MakeSource("Disabled");
    AudioSource* inactive = MakeSource("Inactive");
    // A source added for one sound and destroyed on its own, its object staying.
    AudioSource* temporary = disabled->gameObject().AddComponent<AudioSource>();
    // Each source gets a looked-after clip and a one-shot, as both kinds of voice must fall
    // silent. The clip lasts 60 frames, so it cannot end by itself within this test.
    for (AudioSource* s : {destroyed, disabled, inactive, temporary}) {
        s->SetClip(Level(1));
        s->Play();
        s->PlayOneShot(s->Clip());
    }
    RunFrames(4);
    engine::Objects::Destroy(&destroyed->gameObject());
    engine::Objects::DestroyAfterRealSeconds(temporary, 0);
    disabled->SetEnabled(false);
    inactive->gameObject().SetActive(false);
    // Starting a sound on a disabled source or an inactive object must do nothing, rather than
    // wait or sound anyway.
    disabled->Play();
    inactive->PlayOneShot(inactive->Clip());
    EXPECT_FALSE(disabled->IsPlaying());
    EXPECT_EQ(inactive->ActiveVoices(), 0);
    RunFrames(4);
    // Asks the pool for all voices, because two of the sources have been destroyed and their
    // pointers must not be used any more.
    EXPECT_EQ(AudioModule::Current()->Voices()->ActiveVoices(), 0);
    Finish();
    EXPECT_EQ(SoundingFrames(), (std::vector<int>{1, 2, 3, 4}));
}

// Plays a clip on its own source in one chosen frame.
class CuePlayer : public engine::Component {
  public:
    CuePlayer(std::shared_ptr<AudioClip> clip, long long frame) : clip_(clip), frame_(frame) {}
    void OnCreate() override { source_ = gameObject().AddComponent<AudioSource>(); }
    void OnUpdate() override {
        // Comparing for equality plays the clip in that one frame and not again in later ones.
        if (engine::Time::FrameCount() == frame_) source_->PlayOneShot(clip_, 0.8f);
    }

  private:
    std::shared_ptr<AudioClip> clip_;
    long long frame_;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioTest, ScriptedRunIsHeardOnlyFromTheFrameItPlays) {
    StartAudio();
    auto clip = engine::Resources::Load<AudioClip>("PlimoLeap/Sound/ui_click");
    ASSERT_TRUE(clip);
    GameObject::Create("Cue")->AddComponent<CuePlayer>(clip, 30);
    RunFrames(90);
    Finish();
    // Silent frames are written too, so a frame's place in the file matches its number in the run.
    ASSERT_EQ(mix_->Frames(), 90 * kFrameSamples);
    auto sounding = SoundingFrames();
    ASSERT_FALSE(sounding.empty());
    EXPECT_EQ(sounding.front(), 30);
    int clipFrames = static_cast<int>(std::ceil(clip->Length() * 60));
    EXPECT_LE(sounding.back(), 30 + clipFrames);
}

TEST_F(AudioTest, UnwritableAudioOutIsReportedAndTheGamePlaysOn) {
    // Capturing starts before the engine does, so a message logged during startup is counted as
    // well.
    engine::LogCapture log;
    engine::EngineOptions options = DefaultOptions();
    options.withAudio = true;
    options.audioOut = "/nonexistent-folder/mix.wav";
    StartEngine(options);
    LoadScene([] {});
    AudioSource* source = MakeSource();
    source->SetClip(Level(0.5f));
    source->Play();
    RunFrames(3);
    EXPECT_TRUE(source->IsPlaying());
    // One report for the whole run, not one per frame.
    EXPECT_EQ(log.Count("cannot write"), 1);
}

// Nothing here switches audio on as StartAudio() does. Calls on the source must still be accepted,
// with Play() and PlayOneShot() leaving no voice behind.
TEST_F(AudioTest, WithoutTheAudioLayerSourcesAcceptEveryCall) {
    LoadScene([] {});
    AudioSource* source = MakeSource();
    source->SetClip(Level(0.5f));
    source->SetTime(0.2f);
    source->Play();
    source->PlayOneShot(source->Clip(), 0.5f);
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->ActiveVoices(), 0);
    source->Stop();
}

TEST(AudioGameBinary, HeadlessRunWritesAWaveFileOfEveryFrame) {
    TempDir dir;
    auto out = dir.Path() / "out.wav";
    std::string command = std::string(PLIMO_GAME_BINARY) + " --headless --frames 120 --data-dir " +
                          dir.Path().string() + " --audio-out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto mix = AudioClip::FromFile(out);
    ASSERT_TRUE(mix);
    EXPECT_EQ(mix->Channels(), 2);
    EXPECT_EQ(mix->SampleRate(), 44100);
    // 120 frames of 735 samples per channel make 88200.
    EXPECT_EQ(mix->Frames(), 120 * kFrameSamples);
}

}  // namespace
}  // namespace plimo::test
