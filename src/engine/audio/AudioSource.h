#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"

namespace engine {

// A sound emitter. Every source is two-dimensional: it plays at the listener, unpanned.
// `Play` plays the source's clip on its main voice (looping when asked); `PlayOneShot` starts an
// extra voice that overlaps whatever else plays on the source and stops by itself at the end of
// its clip. All voices follow the source's volume and pitch as they change, each frame.
// Without the audio layer (tests of pure logic) every call is accepted and nothing plays.
class AudioSource : public Component {
  public:
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 4.f;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A new clip stops the main voice (like any change of what the source plays).
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // 0..1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed; also shifts the tone. Clamped to kMinPitch..kMaxPitch.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    // Plays the clip as soon as the source is enabled on an active object. Off by default.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Position of the main voice in the clip, in seconds. Set while stopped, it is where the
    // next Play starts (Stop and Play reset it to 0 once used).
    float Time() const;
    void SetTime(float seconds);

    // Starts the clip from Time() (restarts it when already playing). Nothing happens without
    // a clip, or while the source is disabled or its object inactive.
    void Play();
    // Stops the main voice and every one-shot of this source.
    void Stop();
    // The main voice is playing (one-shots do not count).
    bool IsPlaying() const;

    // Plays a clip once at Volume() x volumeScale, overlapping earlier sounds of this source.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // Voices of this source that are sounding now: the main one and the one-shots.
    int ActiveVoices() const;

    bool TakesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool CanPlay() const;
    void PushSettings();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    float pendingTime_ = 0;
    VoiceHandle main_;
};

}  // namespace engine
