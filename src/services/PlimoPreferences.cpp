/*
 * Reads the player's settings from the key-value store on demand and pushes the two volume sliders
 * onto audio sources. Values saved under the earlier prefix are moved by a separate step, which
 * has to run before the first read, or that read would give the default instead of the player's
 * choice. Start-up then subscribes to scene loading, so that the sources a run scene brings with
 * it get the sliders' volumes too.
 */
#include "services/PlimoPreferences.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Unicode.h"
#include "engine/audio/AudioSource.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"

namespace plimo {
namespace {

using engine::Prefs;

// The current subscription. Keeping it lets a repeated Initialize replace the handler, so Loaded
// does not run twice per scene.
engine::EventHandle gLoadedHandle;

// The earlier key of a settings key: the old product name, then the key from its first dot on.
std::string OldKeyOf(std::string_view key) {
    // "PlimoLeap.Settings.Music" has its first dot at index 9, which gives
    // "TovRask.Settings.Music". A key without a dot would make substr throw.
    return std::string(PlimoPreferences::OldPrefix) + std::string(key.substr(key.find('.')));
}

// A value already stored under the current key wins, and the old one is then deleted unread.
// isFloat has to match the getter used for the setting: float for volumes, int for switches.
void MoveOldKey(std::string_view key, bool isFloat) {
    std::string old = OldKeyOf(key);
    if (!Prefs::HasKey(old)) return;
    if (!Prefs::HasKey(key)) {
        if (isFloat) {
            Prefs::SetFloat(key, Prefs::GetFloat(old, 0));
        } else {
            Prefs::SetInt(key, Prefs::GetInt(old, 0));
        }
    }
    Prefs::DeleteKey(old);
}

// Sources the audio host does not own: loops and music objects follow the music slider,
// everything else the effects slider.
void ApplyToPlainSources(int sceneHandle) {
    const float music = PlimoPreferences::MusicVolume();
    const float effects = PlimoPreferences::EffectsVolume();
    for (engine::AudioSource* source : engine::Objects::FindAllOfType<engine::AudioSource>(true)) {
        engine::GameObject& owner = source->gameObject();
        if (owner.SceneHandle() != sceneHandle || owner.GetComponent<PlimoAudio>()) continue;
        const bool followsMusic =
            source->Loop() || engine::Unicode::ContainsIgnoreCase(owner.Name(), "music");
        source->SetVolume(followsMusic ? music : effects);
    }
}

}  // namespace

bool PlimoPreferences::AimDots() {
    return Prefs::GetInt(AimKey, DefaultAimDots) != 0;
}

bool PlimoPreferences::Vibration() {
    return Prefs::GetInt(VibrationKey, DefaultVibration) != 0;
}

float PlimoPreferences::MusicVolume() {
    // Clamped on reading, so a stored 1.4 gives 1 and callers can rely on the range 0 to 1.
    return engine::Mathf::Clamp01(Prefs::GetFloat(MusicKey, DefaultMusic));
}

float PlimoPreferences::EffectsVolume() {
    return engine::Mathf::Clamp01(Prefs::GetFloat(EffectsKey, DefaultEffects));
}

bool PlimoPreferences::Invincible() {
    return Prefs::GetInt(InvincibleKey, DefaultInvincible) != 0;
}

void PlimoPreferences::SetInvincible(bool on) {
    Prefs::SetInt(InvincibleKey, on ? 1 : 0);
    Prefs::SaveInBackground();
}

void PlimoPreferences::MoveOldKeys() {
    // No save here: the next writer's save persists the move.
    MoveOldKey(MusicKey, true);
    MoveOldKey(EffectsKey, true);
    MoveOldKey(VibrationKey, false);
    MoveOldKey(AimKey, false);
}

void PlimoPreferences::Initialize() {
    auto& loaded = engine::SceneManager::SceneLoaded();
    if (gLoadedHandle) loaded.Remove(gLoadedHandle);
    gLoadedHandle = loaded.Add(&PlimoPreferences::Loaded);
    // The scene that is already open loaded before the handler was added, so its volumes are set
    // here.
    ApplyAudio();
}

void PlimoPreferences::Loaded(const engine::Scene& scene, engine::LoadMode) {
    // The loaded scene only decides whether to act; ApplyAudio looks up the active scene itself.
    if (GameScenes::IsRun(scene)) ApplyAudio();
}

void PlimoPreferences::ApplyAudio() {
    // PlimoAudio's volumes are applied in any scene, plain sources only while a run scene is
    // active.
    PlimoAudio::ApplyVolumes();
    engine::Scene* active = engine::SceneManager::Active();
    if (!active || !GameScenes::IsRun(*active)) return;
    ApplyToPlainSources(active->Handle());
}

}  // namespace plimo
