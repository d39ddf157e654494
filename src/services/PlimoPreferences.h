#pragma once

#include "engine/Event.h"
#include "engine/Scene.h"

namespace plimo {

// The player's settings in the key-value store. Nothing is cached: every read goes to the
// store, so a value changed by any screen is seen at once.
class PlimoPreferences {
  public:
    static constexpr const char* MusicKey = "PlimoLeap.Settings.Music";
    static constexpr const char* EffectsKey = "PlimoLeap.Settings.Effects";
    static constexpr const char* VibrationKey = "PlimoLeap.Settings.Vibration";
    static constexpr const char* AimKey = "PlimoLeap.Settings.AimDots";
    static constexpr const char* InvincibleKey = "PlimoLeap.Test.Invincible";

    static constexpr float DefaultMusic = 0.7f;
    static constexpr float DefaultEffects = 0.85f;
    static constexpr int DefaultVibration = 1;
    static constexpr int DefaultAimDots = 1;
    static constexpr int DefaultInvincible = 0;
    // The product's earlier name; its settings are carried over once at start-up.
    static constexpr const char* OldPrefix = "TovRask";

    static bool AimDots();
    static bool Vibration();
    static float MusicVolume();
    static float EffectsVolume();
    static bool Invincible();
    static void SetInvincible(bool on);

    // Before the first scene loads: moves the "TovRask" settings to their current keys.
    static void MoveOldKeys();
    // After the first scene has loaded.
    static void Initialize();
    static void ApplyAudio();
    static void Loaded(const engine::Scene& scene, engine::LoadMode mode);
};

}  // namespace plimo
