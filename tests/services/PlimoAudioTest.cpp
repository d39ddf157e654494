/*
 * Exercises the sound host: one-shot effects with cooldowns and pitch jitter, loops kept alive by
 * requests, crossfading music, stored volumes, automatic button clicks and the host's life across
 * scenes. The engine runs with audio on, and tests advance it with RunFrames, so fades and
 * cooldowns can be worked out in frames of a sixtieth of a second. The host is created on first
 * use, and the static play calls and the fixture's helpers all reach that same object. Clip
 * override, music tempo and time scale are statics that outlive a test, so TearDown puts them
 * back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "run/GameLoop.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"
#include "services/Music.h"
#include "services/PlimoAudio.h"
#include "services/PlimoPreferences.h"
#include "services/Sfx.h"

namespace plimo::test {
namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Prefs;
using engine::Time;

constexpr float kFrame = 1.f / 60;
// Gains are sums of many small float steps, so they are compared with this tolerance instead of
// exactly.
constexpr float kGainTolerance = 1e-4f;

// The audio layer mixes offline, so voices really start and end on the frame clock.
class PlimoAudioTest : public EngineTest {
  protected:
    void SetUp() override {
        engine::EngineOptions options = DefaultOptions();
        options.withAudio = true;
        StartEngine(options);
        LoadScene([] {});
    }
    void TearDown() override {
        // An override may capture the fixture, as the name spy does, so it must not outlive the
        // test.
        PlimoAudio::ClipOverride = nullptr;
        PlimoAudio::MusicTempo = 1;
        Time::SetScale(1);
        EngineTest::TearDown();
    }

    // Creates the host if there is none yet, so a test that checks for its absence must do so
    // before calling this or EffectVoices.
    static PlimoAudio& Host() { return *PlimoAudio::Instance(); }
    static int EffectVoices() { return Host().EffectsSource()->ActiveVoices(); }
    // Full volume and no jitter. Such a sound plays on the shared effects source, which is what
    // EffectVoices counts.
    static void PlayOnce(const char* name) {
        PlimoAudio::Play(name, 1, 0, PlimoAudio::DefaultCooldown);
    }
    // Records every sound name the host loads, in order, without changing where clips come from.
    std::vector<std::string>& SpyOnNames() {
        PlimoAudio::ClipOverride = [this](std::string_view name) -> std::optional<std::string> {
            names_.emplace_back(name);
            // Returning nothing leaves the host to use the clip's usual path, so the sounds still
            // play while their names are recorded.
            return std::nullopt;
        };
        return names_;
    }

    // An orthographic size is half the height of the view, so size 10 shows ten units above and
    // ten below y.
    static GameObject* MakeCamera(float y, float size, bool orthographic = true) {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0, y, -10});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(size);
        return object;
    }

  private:
    std::vector<std::string> names_;
};

TEST_F(PlimoAudioTest, TheHostIsOnePersistentObjectMadeOnDemand) {
    EXPECT_FALSE(GameObject::Find(PlimoAudio::HostName));
    PlimoAudio* host = PlimoAudio::Instance();
    ASSERT_TRUE(host);
    // A second call returns the same host instead of making another.
    EXPECT_EQ(PlimoAudio::Instance(), host);
    EXPECT_EQ(host->gameObject().Name(), "PlimoAudio");
    EXPECT_EQ(host->gameObject().SceneHandle(), engine::SceneManager::kPersistentHandle);
    EXPECT_EQ(host->FrameOrder(), 200);
    EXPECT_TRUE(host->gameObject().GetComponent<engine::AudioListener>());
    EXPECT_FALSE(host->EffectsSource()->Loop());
    EXPECT_TRUE(host->MusicSourceA()->Loop());
    EXPECT_TRUE(host->MusicSourceB()->Loop());
}

TEST_F(PlimoAudioTest, ASoundAskedForWhileASceneIsBuiltMakesAWorkingHost) {
    // The sound is asked for inside the scene's build step, before any frame has run. The host
    // must already have its sources by then, which the voice count before RunFrames shows.
    LoadScene([] { PlayOnce(Sfx::RunStart); });
    PlimoAudio* host = PlimoAudio::Instance();
    ASSERT_TRUE(host && host->EffectsSource());
    EXPECT_EQ(EffectVoices(), 1);
    RunFrames(1);
    EXPECT_TRUE(host->IsCreated());
    EXPECT_EQ(host->gameObject().SceneHandle(), engine::SceneManager::kPersistentHandle);
    PlayOnce(Sfx::Land);
    EXPECT_EQ(EffectVoices(), 2);
}

TEST_F(PlimoAudioTest, TheHostAddsNoListenerWhenTheSceneHasOne) {
    // The listener has to exist before the first call to Host, because that call creates the host
    // and decides whether to add one.
    GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    EXPECT_FALSE(Host().gameObject().GetComponent<engine::AudioListener>());
}

TEST_F(PlimoAudioTest, ACooldownDropsTheRepeatEvenWhilePaused) {
    PlayOnce(Sfx::Land);
    PlayOnce(Sfx::Land);
    EXPECT_EQ(EffectVoices(), 1);

    Time::SetScale(0);  // unscaled time still runs out the cooldown
    RunFrames(1);       // 0.017 s: still inside it
    PlayOnce(Sfx::Land);
    // Three frames, about 0.05 s, have now passed since the first sound. The voice count stays at
    // 1, so the refused repeats were dropped and not queued.
    RunFrames(2);  // past it now: a delayed repeat would start here
    EXPECT_EQ(EffectVoices(), 1);

    PlayOnce(Sfx::Land);
    PlayOnce(Sfx::Jump);  // each name has its own cooldown
    EXPECT_EQ(EffectVoices(), 3);
}

TEST_F(PlimoAudioTest, JitterStaysWithinItsBoundsOnTemporarySources) {
    struct Case {
        float pitch;
        float jitter;
    };
    for (Case c : {Case{1, 0.2f}, Case{1.5f, 0.1f}}) {
        // Starting values outside any expected pitch. If no source passed the filter below, high -
        // low would be -10 and the spread check would fail.
        float low = 10, high = 0;
        for (int i = 0; i < 40; ++i) {
            // A cooldown of 0 lets all forty play in the same frame.
            PlimoAudio::Play(Sfx::RopeBounce, 1, c.jitter, 0, c.pitch);
        }
        for (AudioSource* source : Host().gameObject().GetComponents<AudioSource>()) {
            // Leaves out the shared source and the looping ones, whose pitch is not jittered, and
            // the line below leaves out sources that have finished or are being destroyed.
            if (source == Host().EffectsSource() || source->Loop()) continue;
            if (source->ActiveVoices() == 0 || source->IsDestroying()) continue;
            low = std::min(low, source->Pitch());
            high = std::max(high, source->Pitch());
        }
        EXPECT_GE(low, c.pitch - c.jitter) << c.pitch;
        EXPECT_LE(high, c.pitch + c.jitter) << c.pitch;
        EXPECT_GT(high - low, c.jitter) << "forty draws should spread over the range";
        RunFrames(120);  // every temporary source outlives its clip by 0.1 s, no more
        EXPECT_EQ(Host().LiveOneShots(), 0);
    }
    EXPECT_EQ(EffectVoices(), 0);  // none of them went to the shared source
}

TEST_F(PlimoAudioTest, ProximityCountsOnlyTheHeightFromTheCamera) {
    EXPECT_FLOAT_EQ(PlimoAudio::Proximity({0, 500, 0}), 1) << "no camera";
    GameObject* camera = MakeCamera(10, 10);
    struct Case {
        float x, y, expected;
    };
    // With size 10 the sound is full up to 6 units from the camera's height and silent from 13. At
    // y 18 it is 8 units away, 2 into the 7-unit falloff, which gives 1 - 2/7. The case at x 30
    // shows that sideways distance does not count.
    for (Case c : {Case{0, 10, 1}, Case{30, 10, 1}, Case{0, 16, 1}, Case{0, 18, 1 - 2.f / 7},
                   Case{0, 2, 1 - 2.f / 7}, Case{0, 23, 0}, Case{0, 30, 0}, Case{0, -10, 0}}) {
        EXPECT_NEAR(PlimoAudio::Proximity({c.x, c.y, 0}), c.expected, 1e-6) << c.x << "," << c.y;
    }
    // For size 8 the same proportions give full volume up to 4.8 units and silence from 10.4, so y
    // 14.8 is just at the edge and y 21 is beyond it.
    camera->GetComponent<engine::Camera>()->SetOrthographic(false);  // counts as size 8
    EXPECT_FLOAT_EQ(PlimoAudio::Proximity({0, 14.8f, 0}), 1);
    EXPECT_FLOAT_EQ(PlimoAudio::Proximity({0, 21, 0}), 0);
}

TEST_F(PlimoAudioTest, PlayAtSkipsSoundsOffScreenAndScalesTheRest) {
    MakeCamera(0, 10);
    // Twenty units from the camera is past the 13 where the sound becomes silent, so nothing is
    // played. The second call is 8 units away and comes right after it under the same name.
    PlimoAudio::PlayAt(Sfx::RockFall, {0, 20, 0}, 1, 0, PlimoAudio::DefaultCooldown);
    EXPECT_EQ(EffectVoices(), 0);
    PlimoAudio::PlayAt(Sfx::RockFall, {0, -8, 0}, 1, 0, PlimoAudio::DefaultCooldown);
    EXPECT_EQ(EffectVoices(), 1) << "the skipped call left no cooldown behind";
}

TEST_F(PlimoAudioTest, ALoopLivesOnlyWhileRequestedEveryFrame) {
    // Requests count for one frame, so they are made again before each one. Twenty frames are
    // enough for the gain to rise fully.
    for (int i = 0; i < 20; ++i) {
        PlimoAudio::RequestLoop(Sfx::SawLoop, 0.3f);
        PlimoAudio::RequestLoop(Sfx::SawLoop, 1);  // the largest request of the frame wins
        RunFrames(1);
    }
    const PlimoAudio::LoopVoice* voice = Host().FindLoop(Sfx::SawLoop);
    ASSERT_TRUE(voice);
    EXPECT_FLOAT_EQ(voice->gain, 1);
    EXPECT_TRUE(voice->source->IsPlaying());
    EXPECT_FLOAT_EQ(voice->source->Volume(), PlimoPreferences::EffectsVolume());

    RunFrames(1);
    // Without a request the gain falls by 4 a second, or a fifteenth per frame.
    EXPECT_NEAR(voice->gain, 1 - 4 * kFrame, kGainTolerance);
    EXPECT_TRUE(voice->source->IsPlaying()) << "it fades rather than cuts";
    RunFrames(15);  // a quarter second, and a frame for the rounding of the steps
    EXPECT_FLOAT_EQ(voice->gain, 0);
    EXPECT_FALSE(voice->source->IsPlaying());

    // A request made while time is stopped does not bring the loop back: its gain stays at 0 and
    // the source stays silent. The voice entry itself remains after the sound has stopped, so the
    // pointer can still be read.
    PlimoAudio::RequestLoop(Sfx::SawLoop, 1);
    Time::SetScale(0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(voice->gain, 0);
    EXPECT_FALSE(voice->source->IsPlaying());
}

TEST_F(PlimoAudioTest, MusicCrossfadesOnUnscaledTime) {
    PlimoAudio::PlayMusic(Music::Gameplay);
    PlimoAudio& host = Host();
    EXPECT_TRUE(host.MusicSourceA()->IsPlaying());
    // A full fade takes 72 frames, or 1.2 seconds, so 36 frames bring the music to half.
    RunFrames(36);
    EXPECT_NEAR(host.MusicGainA(), 0.5f, kGainTolerance);
    EXPECT_NEAR(host.MusicSourceA()->Volume(), PlimoPreferences::MusicVolume() * 0.5f,
                kGainTolerance);
    RunFrames(36);
    EXPECT_NEAR(host.MusicGainA(), 1, kGainTolerance);

    Time::SetScale(0);
    // The new track starts on the second source while the first fades out. The time scale is 0
    // here, so the fade has to run on unscaled time to reach the halfway values below.
    PlimoAudio::PlayMusic(Music::Menu);
    EXPECT_EQ(host.MusicName(), Music::Menu);
    EXPECT_TRUE(host.MusicSourceB()->IsPlaying());
    RunFrames(36);
    EXPECT_NEAR(host.MusicGainA(), 0.5f, kGainTolerance);
    EXPECT_NEAR(host.MusicGainB(), 0.5f, kGainTolerance);
    RunFrames(36);
    EXPECT_NEAR(host.MusicGainB(), 1, kGainTolerance);
    EXPECT_FLOAT_EQ(host.MusicGainA(), 0);
    EXPECT_FALSE(host.MusicSourceA()->IsPlaying());

    const float position = host.MusicSourceB()->Time();
    PlimoAudio::PlayMusic(Music::Menu);  // already playing: carries on
    EXPECT_FLOAT_EQ(host.MusicSourceB()->Time(), position);
    // The tempo reaches both sources as a pitch on the next frame, the silent one included, so a
    // later crossfade starts at the same speed.
    PlimoAudio::MusicTempo = 1.25f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(host.MusicSourceA()->Pitch(), 1.25f);
    EXPECT_FLOAT_EQ(host.MusicSourceB()->Pitch(), 1.25f);
}

TEST_F(PlimoAudioTest, PausingTheRunDucksTheMusic) {
    LoadScene([] { GameObject::Create("GameLoop")->AddComponent<GameLoop>(); });
    PlimoAudio::PlayMusic(Music::Gameplay);
    RunFrames(15);
    GameLoop::Current()->StartFromUi();
    RunFrames(15);
    EXPECT_FLOAT_EQ(Host().MusicContextGain(), 1);
    GameLoop::Current()->PauseFromUi();
    ASSERT_EQ(GameLoop::Current()->State(), E_PHASE::PAUSED);
    RunFrames(1);
    // The duck moves by 4 a second, so the first paused frame takes off a fifteenth. Within eight
    // frames it has reached PausedMusicGain and stays there.
    EXPECT_NEAR(Host().MusicContextGain(), 1 - 4 * kFrame, kGainTolerance);
    RunFrames(7);
    EXPECT_FLOAT_EQ(Host().MusicContextGain(), PlimoAudio::PausedMusicGain);
    // Only 38 of the 72 fade-in frames have run, so the track's own gain is still rising. It is
    // read from the host and multiplied in, not taken to be 1.
    const float gainA = Host().MusicGainA();
    EXPECT_NEAR(Host().MusicSourceA()->Volume(),
                PlimoPreferences::MusicVolume() * PlimoAudio::PausedMusicGain * gainA,
                kGainTolerance);
}

TEST_F(PlimoAudioTest, VolumesFollowTheStoredPreferences) {
    Prefs::SetFloat(PlimoPreferences::MusicKey, 0.4f);
    Prefs::SetFloat(PlimoPreferences::EffectsKey, 0.5f);
    PlimoAudio::PlayMusic(Music::Gameplay);
    // 72 frames finish the music's fade-in, and the loop is requested throughout so that it is
    // still sounding when the volumes are read.
    for (int i = 0; i < 72; ++i) {
        PlimoAudio::RequestLoop(Sfx::HandLoop, 0.5f);
        RunFrames(1);
    }
    PlimoAudio& host = Host();
    EXPECT_NEAR(host.MusicSourceA()->Volume(), 0.4f, kGainTolerance);
    EXPECT_FLOAT_EQ(host.EffectsSource()->Volume(), 0.5f);
    // The loop's own gain of 0.5 times the effects volume of 0.5. Once the volume drops to 0.1,
    // the same gain gives 0.05.
    EXPECT_NEAR(host.FindLoop(Sfx::HandLoop)->source->Volume(), 0.25f, kGainTolerance);

    Prefs::SetFloat(PlimoPreferences::MusicKey, 1.6f);  // read clamped
    Prefs::SetFloat(PlimoPreferences::EffectsKey, 0.1f);
    PlimoPreferences::ApplyAudio();  // heard at once, not on the next frame
    EXPECT_NEAR(host.MusicSourceA()->Volume(), 1, kGainTolerance);
    EXPECT_FLOAT_EQ(host.EffectsSource()->Volume(), 0.1f);
    EXPECT_NEAR(host.FindLoop(Sfx::HandLoop)->source->Volume(), 0.05f, kGainTolerance);
}

TEST_F(PlimoAudioTest, AMissingClipIsWarnedOnceAndLeavesNoCooldown) {
    engine::LogCapture log;
    bool missing = true;
    // The flag is captured by reference, so changing it later turns the same override from a path
    // with no clip into the usual path.
    PlimoAudio::ClipOverride = [&missing](std::string_view) -> std::optional<std::string> {
        return missing ? std::optional<std::string>("PlimoLeap/Sound/nothing_here") : std::nullopt;
    };
    // The cooldown is 0, so all three attempts reach the clip lookup, and the single warning is
    // not the cooldown's doing.
    for (int i = 0; i < 3; ++i) {
        PlimoAudio::Play(Sfx::Heal, 1, 0, 0);
        RunFrames(1);
    }
    EXPECT_EQ(log.Count("[PlimoAudio] 없는 사운드: SFX/Player/heal"), 1);
    EXPECT_EQ(EffectVoices(), 0);

    missing = false;  // the sound appears; a recorded miss would hold it back for 0.03 s
    PlimoAudio::Play(Sfx::Heal, 1, 0, 1);
    EXPECT_EQ(EffectVoices(), 1);
    EXPECT_EQ(log.Count("없는 사운드"), 1);
}

TEST_F(PlimoAudioTest, ClipPathsAndBackButtonNames) {
    EXPECT_EQ(PlimoAudio::ClipPath(Sfx::RopeFire), "PlimoLeap/Sound/rope_fire");
    EXPECT_EQ(PlimoAudio::ClipPath(Music::Gameplay), "PlimoLeap/Sound/music_gameplay_loop");
    // A name without a folder simply gets the sound folder put in front of it.
    EXPECT_EQ(PlimoAudio::ClipPath("plain"), "PlimoLeap/Sound/plain");
    // Back buttons are recognised by a word inside the object's name, in English whatever the
    // letter case, or in Korean.
    for (const char* name : {"BackButton", "btn_CLOSE", "Cancel", "뒤로 가기", "팝업닫기"}) {
        EXPECT_TRUE(PlimoAudio::IsBackButton(name)) << name;
    }
    for (const char* name : {"Play", "Settings", "확인"}) {
        EXPECT_FALSE(PlimoAudio::IsBackButton(name)) << name;
    }
}

TEST_F(PlimoAudioTest, ButtonsGetAClickUnlessTheirActionHasASound) {
    auto& names = SpyOnNames();
    GameObject* plain = GameObject::Create("StartButton");
    auto* start = plain->AddComponent<engine::Button>();
    auto* close = GameObject::Create("CloseButton")->AddComponent<engine::Button>();
    auto* buy = GameObject::Create("BuyButton")->AddComponent<engine::Button>();
    // This button's own action plays a sound, so the host must not add a click to it. The names
    // recorded below hold the purchase alone.
    buy->OnClick().Add([] { PlayOnce(Sfx::UiPurchase); });
    // The host has to exist before the frame that follows, since it is the one that finds the
    // buttons and hooks them.
    PlimoAudio::Instance();
    RunFrames(1);  // the first scan

    start->Click();
    close->Click();
    buy->Click();
    EXPECT_EQ(names, (std::vector<std::string>{Sfx::UiClick, Sfx::UiBack, Sfx::UiPurchase}));

    names.clear();
    auto* late = GameObject::Create("LateButton")->AddComponent<engine::Button>();
    // A button made after a scan stays silent until the next one finds it, which happens somewhere
    // between 15 and 30 frames after the first.
    RunFrames(15);  // 0.25 s: the next scan is not due yet
    late->Click();
    EXPECT_TRUE(names.empty());
    RunFrames(15);
    late->Click();
    start->Click();  // hooked once, however many scans ran
    // A sound refused by its cooldown is not looked up, so the spy records one name for the two
    // clicks.
    EXPECT_EQ(names, (std::vector<std::string>{Sfx::UiClick}))
        << "the second click falls inside the click's cooldown";
}

TEST_F(PlimoAudioTest, EnteringTheRunStartsTheMusicAndLeavingItDropsTheHost) {
    // The scene has to be registered under its name before LoadNow can open it.
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
    PlimoAudio::Boot();
    const int handlers = engine::SceneManager::SceneLoaded().Count();
    PlimoAudio::Boot();  // registered once, however often it boots
    EXPECT_EQ(engine::SceneManager::SceneLoaded().Count(), handlers);

    engine::SceneManager::LoadNow(GameScenes::PlimoRun);
    PlimoAudio* host = PlimoAudio::Instance();
    EXPECT_EQ(host->MusicName(), Music::Gameplay);
    EXPECT_TRUE(host->MusicSourceA()->IsPlaying());
    RunFrames(30);
    const float position = host->MusicSourceA()->Time();
    engine::SceneManager::LoadNow(GameScenes::PlimoRun);  // a retry: the music carries on
    EXPECT_EQ(PlimoAudio::Instance(), host);
    // Loading the run again keeps both the host and the position in the track, so a retry does not
    // restart the music.
    EXPECT_GE(host->MusicSourceA()->Time(), position);

    LoadScene([] {});
    // The old host is destroyed during the next frame, after which the raw pointer may no longer
    // be followed. The Ref can still be asked whether the object is alive.
    engine::Ref<PlimoAudio> old = host;
    PlimoAudio* fresh = PlimoAudio::Instance();
    EXPECT_NE(fresh, host) << "a sound of the new scene's first frame needs a live host";
    // Between the scene change and the next frame both hosts exist. The old one is already
    // inactive, and Instance has returned a new one with no music set.
    EXPECT_FALSE(old->gameObject().ActiveSelf());
    RunFrames(1);
    EXPECT_FALSE(old.Alive());
    EXPECT_EQ(PlimoAudio::Instance(), fresh);
    EXPECT_FALSE(fresh->MusicName());
}

}  // namespace
}  // namespace plimo::test
