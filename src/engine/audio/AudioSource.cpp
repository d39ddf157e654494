/*
 * Keeps a source's clip and settings and forwards its actions to the voice pool of the running
 * audio module. The pool is looked up anew whenever it is needed and may be null, so settings are
 * stored first and wait for the next Play. main_ names the voice started by Play, while one-shots
 * are started without keeping a handle.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/VoicePool.h"

namespace engine {
namespace {

VoicePool* Pool() {
    AudioModule* module = AudioModule::Current();
    return module ? module->Voices() : nullptr;
}

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    if (VoicePool* pool = Pool()) pool->Stop(main_);
    main_ = {};
    // The waiting start position was meant for the old clip.
    pendingTime_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // clamp would let NaN through, hence the separate test.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    PushSettings();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.f;
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (VoicePool* pool = Pool()) pool->SetLoop(main_, loop);
}

float AudioSource::Time() const {
    VoicePool* pool = Pool();
    if (pool && pool->IsPlaying(main_)) return pool->Offset(main_);
    return pendingTime_;
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is 0, so any time becomes 0; on a 3 s clip, 10 becomes 3.
    float length = clip_ ? clip_->Length() : 0;
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.f, length) : 0.f;
    VoicePool* pool = Pool();
    if (pool && pool->IsPlaying(main_)) {
        pool->Seek(main_, seconds);
    } else {
        pendingTime_ = seconds;
    }
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay()) return;
    VoicePool* pool = Pool();
    if (!pool) return;
    pool->Stop(main_);
    main_ = pool->Start(*this, clip_, {.loop = loop_, .offsetSeconds = pendingTime_});
    // Used up here, so a Play during playback restarts from 0.
    pendingTime_ = 0;
}

void AudioSource::Stop() {
    if (VoicePool* pool = Pool()) pool->StopAll(*this);
    main_ = {};
    pendingTime_ = 0;
}

bool AudioSource::IsPlaying() const {
    VoicePool* pool = Pool();
    return pool && pool->IsPlaying(main_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    if (VoicePool* pool = Pool()) pool->Start(*this, clip, {.scale = volumeScale, .oneShot = true});
}

int AudioSource::ActiveVoices() const {
    VoicePool* pool = Pool();
    return pool ? pool->ActiveVoices(*this) : 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

bool AudioSource::CanPlay() const {
    return !IsDestroying() && Enabled() && gameObject().ActiveInHierarchy();
}

void AudioSource::PushSettings() {
    if (VoicePool* pool = Pool()) pool->Apply(*this);
}

}  // namespace engine
