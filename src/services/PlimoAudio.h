#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Vec3.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace plimo {

// The game's one audio host, on a persistent object made on first use. It plays named one-shots
// (each name rate-limited on unscaled time, optionally pitch-jittered), fades sounds by their
// height from the camera, keeps hazard loops alive only while they are asked for every frame,
// crossfades the music and ducks it by the run's phase, and gives every button and toggle a
// click. It updates after the run's logic, so it hears everything the frame asked for.
class PlimoAudio : public engine::Component {
  public:
    static constexpr const char* HostName = "PlimoAudio";
    static constexpr float MusicFade = 1.2f;
    static constexpr float UiScanInterval = 0.5f;
    static constexpr const char* SoundFolder = "PlimoLeap/Sound/";
    static constexpr const char* MissingSoundWarning = "[PlimoAudio] 없는 사운드: ";

    // The everyday one-shot: full volume, no jitter, this much unscaled time between repeats.
    static constexpr float DefaultCooldown = 0.03f;
    // Music ducking by the run's phase, and how fast the duck follows (gain per second).
    static constexpr float PausedMusicGain = 0.5f;
    static constexpr float GameOverMusicGain = 0.35f;
    static constexpr float AugmentMusicGain = 0.6f;
    static constexpr float MusicContextRate = 4;
    // Gain per second of a hazard loop following its requests.
    static constexpr float LoopFadeRate = 4;
    // Proximity: full volume within this share of the view's half height, silent beyond the
    // half height plus the margin; below the threshold a sound is not played at all.
    static constexpr float FullVolumeShare = 0.6f;
    static constexpr float SilenceMargin = 3;
    static constexpr float PerspectiveViewSize = 8;
    static constexpr float AudibleProximity = 0.01f;
    // A jittered one-shot's source outlives its clip by this much (seconds).
    static constexpr float OneShotTail = 0.1f;

    struct LoopVoice {
        engine::Ref<engine::AudioSource> source;
        float request = 0;  // the largest gain asked for this frame
        float gain = 0;
    };

    // Maps a sound name to the resource path of its clip; unset, or giving nothing, falls back
    // to the sound folder.
    static inline std::function<std::optional<std::string>(std::string_view)> ClipOverride;
    // Speed of both music sources; the run's look eases it with the floor.
    static inline float MusicTempo = 1;

    // The host, made when there is none.
    static PlimoAudio* Instance();
    // After the first scene has loaded: follows scene loads from now on.
    static void Boot();
    static void OnSceneLoaded(const engine::Scene& scene, engine::LoadMode mode);

    static void Play(std::string_view name, float volume, float pitchJitter, float cooldown);
    static void Play(std::string_view name, float volume, float pitchJitter, float cooldown,
                     float pitch);
    static void PlayAt(std::string_view name, engine::Vec3 worldPosition, float volume,
                       float pitchJitter, float cooldown);
    // The name played less than `cooldown` ago: a one-shot of it asked for now is dropped.
    static bool CoolingDown(std::string_view name, float cooldown);
    // 0..1 by the vertical distance from the main camera; 1 without one.
    static float Proximity(engine::Vec3 worldPosition);
    // Keeps a loop sounding at this gain for this frame.
    static void RequestLoop(std::string_view name, float gain);
    static void StopLoop(std::string_view name);
    static void PlayMusic(std::string_view name);
    static void ApplyVolumes();
    static float MusicVolume();
    static float EffectsVolume();
    static std::string ClipPath(std::string_view name);
    static bool IsBackButton(std::string_view objectName);

    int FrameOrder() const override { return 200; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Read-outs of the mix state.
    float MusicGainA() const { return _musicGainA; }
    float MusicGainB() const { return _musicGainB; }
    float MusicContextGain() const { return _musicContextGain; }
    const std::optional<std::string>& MusicName() const { return _musicName; }
    engine::AudioSource* MusicSourceA() const { return _musicA.Get(); }
    engine::AudioSource* MusicSourceB() const { return _musicB.Get(); }
    engine::AudioSource* EffectsSource() const { return _sfx.Get(); }
    const LoopVoice* FindLoop(std::string_view name) const;
    // Jittered one-shots still sounding.
    int LiveOneShots() const;

  private:
    void MakeSources();
    engine::AudioSource* MakeSource(bool loop);
    void EnsureListener();
    std::shared_ptr<const engine::AudioClip> LoadClip(std::string_view name);
    // Loads every effect that exists now, so that none loads the first time it plays; a
    // missing one is left to be reported when it is played.
    void LoadEffects();
    void PlayOneShot(std::string_view name, float volume, float pitchJitter, float cooldown,
                     float pitch);
    void StartMusic(std::string_view name);
    void EndLoop(LoopVoice& voice);
    void FadeMusic(float dt);
    void UpdateLoops(float dt);
    void Apply();
    void HookInterface();

    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> _clips;
    std::map<std::string, double, std::less<>> _lastPlayed;
    std::map<std::string, LoopVoice, std::less<>> _loops;
    std::vector<engine::Ref<engine::AudioSource>> _oneShots;
    std::set<int> _hookedUi;
    engine::Ref<engine::AudioSource> _sfx;
    engine::Ref<engine::AudioSource> _musicA;
    engine::Ref<engine::AudioSource> _musicB;
    engine::Ref<engine::AudioSource> _activeMusic;
    engine::Ref<engine::AudioListener> _fallbackListener;
    float _musicGainA = 0;
    float _musicGainB = 0;
    float _musicContextGain = 1;
    std::optional<std::string> _musicName;
    double _nextUiScan = 0;
    long long _actionCueFrame = -1;
};

}  // namespace plimo
