/*
 * Checks how player settings are stored, read and applied. Each test starts the engine with a
 * fresh fixture, writes raw values into the preference store and reads them back through the typed
 * getters, or from the file on disk where the moment of saving matters. The last test follows the
 * volumes further, from the store through the scene-loaded handler to the audio sources of a newly
 * loaded run scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "SettingsFile.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"
#include "services/PlimoPreferences.h"
#include "services/SaveSpace.h"

namespace plimo::test {
namespace {

using engine::Prefs;

class PreferencesTest : public EngineTest {
  protected:
    void SetUp() override { StartEngine(DefaultOptions()); }
};

TEST_F(PreferencesTest, OldKeysMoveOnceAndNeverOverwrite) {
    Prefs::SetFloat("TovRask.Settings.Music", 0.3f);
    Prefs::SetFloat("TovRask.Settings.Effects", 0.2f);
    // The new key already has a value, so its 0.9 stays and the old 0.2 is dropped.
    Prefs::SetFloat(PlimoPreferences::EffectsKey, 0.9f);
    Prefs::SetString("TovRask.Settings.Vibration", "yes");  // wrong type: reads as 0
    Prefs::SetInt("TovRask.Settings.AimDots", 0);

    PlimoPreferences::MoveOldKeys();

    EXPECT_FLOAT_EQ(Prefs::GetFloat(PlimoPreferences::MusicKey, -1), 0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PlimoPreferences::EffectsKey, -1), 0.9f);
    EXPECT_EQ(Prefs::GetInt(PlimoPreferences::VibrationKey, -1), 0);
    EXPECT_FALSE(PlimoPreferences::AimDots());
    for (const char* old : {"TovRask.Settings.Music", "TovRask.Settings.Effects",
                            "TovRask.Settings.Vibration", "TovRask.Settings.AimDots"}) {
        EXPECT_FALSE(Prefs::HasKey(old)) << old;
    }
}

TEST_F(PreferencesTest, TheMoveIsNotSavedByItself) {
    Prefs::SetFloat("TovRask.Settings.Music", 0.3f);
    ASSERT_TRUE(Prefs::Save());
    PlimoPreferences::MoveOldKeys();
    // Read the file itself, as the store in memory has the new key by now.
    auto stored = SettingsFile::Read(DataDir() / Prefs::kFileName);
    EXPECT_TRUE(stored.contains("TovRask.Settings.Music"));
    EXPECT_FALSE(stored.contains(PlimoPreferences::MusicKey));

    StartEngine(DefaultOptions());  // the store saves at quit, so the move lasts
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PlimoPreferences::MusicKey, -1), 0.3f);
    EXPECT_FALSE(Prefs::HasKey("TovRask.Settings.Music"));
}

TEST_F(PreferencesTest, ReadsClampAndFallBackToDefaults) {
    EXPECT_FLOAT_EQ(PlimoPreferences::MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(PlimoPreferences::EffectsVolume(), 0.85f);
    EXPECT_TRUE(PlimoPreferences::Vibration());
    EXPECT_TRUE(PlimoPreferences::AimDots());
    EXPECT_FALSE(PlimoPreferences::Invincible());

    Prefs::SetFloat(PlimoPreferences::MusicKey, 1.7f);
    Prefs::SetFloat(PlimoPreferences::EffectsKey, -0.2f);
    // A number other than 0 or 1 still counts as on.
    Prefs::SetInt(PlimoPreferences::VibrationKey, 5);
    EXPECT_FLOAT_EQ(PlimoPreferences::MusicVolume(), 1);
    EXPECT_FLOAT_EQ(PlimoPreferences::EffectsVolume(), 0);
    EXPECT_TRUE(PlimoPreferences::Vibration());

    Prefs::SetString(PlimoPreferences::MusicKey, "loud");
    // A value of the wrong type gives the default here, while the move of old keys turns it into
    // 0. The float 0 under the aim key shows the difference: taken as a number, it would switch
    // the dots off.
    Prefs::SetFloat(PlimoPreferences::AimKey, 0);
    EXPECT_FLOAT_EQ(PlimoPreferences::MusicVolume(), 0.7f);
    EXPECT_TRUE(PlimoPreferences::AimDots());
}

TEST_F(PreferencesTest, InvincibleIsStoredAtOnce) {
    PlimoPreferences::SetInvincible(true);
    EXPECT_TRUE(PlimoPreferences::Invincible());
    // No Save call comes before this read, so the setter itself has to write the file.
    EXPECT_EQ(SettingsFile::Read(DataDir() / Prefs::kFileName)[PlimoPreferences::InvincibleKey],
              "1");
}

TEST_F(PreferencesTest, KeysFollowTheSavePrefix) {
    EXPECT_EQ(SaveSpace::Prefix(), "PlimoLeap");
    EXPECT_EQ(SaveSpace::Key("BestHeight"), "PlimoLeap.BestHeight");
    SaveSpace::SetPrefix("Other");
    EXPECT_EQ(SaveSpace::Key("Mode"), "Other.Mode");
    // The prefix is shared by the whole process, so it is put back for the tests that follow.
    SaveSpace::SetPrefix(SaveSpace::PlimoLeap);
}

TEST_F(PreferencesTest, EnteringTheRunAppliesVolumesToPlainSources) {
    Prefs::SetFloat(PlimoPreferences::MusicKey, 0.25f);
    Prefs::SetFloat(PlimoPreferences::EffectsKey, 0.5f);
    // One source for each rule: a looping one counts as music, so does one with music in its name
    // even without a loop, a plain one is an effect, and one beside PlimoAudio is left alone.
    engine::SceneManager::Register(GameScenes::PlimoRun, [] {
        auto* loop = engine::GameObject::Create("Ambience")->AddComponent<engine::AudioSource>();
        loop->SetLoop(true);
        engine::GameObject::Create("Jukebox MUSIC")->AddComponent<engine::AudioSource>();
        engine::GameObject::Create("Blip")->AddComponent<engine::AudioSource>();
        engine::GameObject* host = engine::GameObject::Create("Host");
        host->AddComponent<PlimoAudio>();
        host->AddComponent<engine::AudioSource>();
    });
    const int handlersBefore = engine::SceneManager::SceneLoaded().Count();
    // The handler has to be in place before the load, since the volumes are set once the scene has
    // loaded.
    PlimoPreferences::Initialize();
    PlimoPreferences::Initialize();  // registered once, whatever the number of calls
    engine::SceneManager::LoadNow(GameScenes::PlimoRun);
    // The registration outlasts this test, so the climb scene's builder goes back in under the
    // same name.
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);

    auto volume = [](const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::AudioSource>()->Volume();
    };
    EXPECT_FLOAT_EQ(volume("Ambience"), 0.25f);
    EXPECT_FLOAT_EQ(volume("Jukebox MUSIC"), 0.25f);
    EXPECT_FLOAT_EQ(volume("Blip"), 0.5f);
    EXPECT_FLOAT_EQ(volume("Host"), 1);  // the audio host sets its own
    EXPECT_EQ(engine::SceneManager::SceneLoaded().Count(), handlersBefore + 1);
}

}  // namespace
}  // namespace plimo::test
