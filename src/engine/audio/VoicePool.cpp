/*
 * Plays clips on a pool of OpenAL sources that grows on demand and is reused rather than shrunk.
 * Start takes a voice through Acquire, then either attaches the clip's shared buffer or hands the
 * source to a ClipStream, and returns a handle of index and generation. Calls that take a handle
 * resolve it through Find, so a handle to an ended voice does nothing. Update has to run once a
 * frame: it refills streams, copies volume and pitch from the owners and releases what has ended.
 */
#include "engine/audio/VoicePool.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/ClipBuffers.h"
#include "engine/audio/ClipStream.h"

namespace engine {

VoicePool::VoicePool(ClipBuffers& buffers) : buffers_(buffers) {
    // Space for the full pool up front: growing never reallocates, so a Voice pointer from Acquire
    // or Find stays valid.
    voices_.reserve(kMaxVoices);
}

VoicePool::~VoicePool() {
    for (Voice& v : voices_) {
        // The stream goes first, since its destructor still works on the source that is deleted
        // below.
        v.stream.reset();
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
}

VoiceHandle VoicePool::Start(const AudioSource& owner, const std::shared_ptr<const AudioClip>& clip,
                             StartInfo info) {
    const bool streams = clip && clip->Streams();
    ALuint buffer = 0;
    if (!streams) {
        buffer = buffers_.Get(clip);
        if (buffer == 0) return {};
    }
    Voice* v = Acquire();
    if (!v) {
        if (!reportedFull_) {
            reportedFull_ = true;
            Log::Warning("audio: all " + std::to_string(kMaxVoices) +
                         " voices are playing; further sounds are dropped until some end");
        }
        return {};
    }
    v->oneShot = info.oneShot;
    v->scale = std::max(0.f, info.scale);
    v->owner = Ref<AudioSource>(const_cast<AudioSource*>(&owner));
    v->clip = clip;
    // An offset outside the clip is ignored and the sound starts at its beginning: with a 2 s
    // clip, 1.5 is used, while 2 or -1 is not.
    const bool fromOffset = info.offsetSeconds > 0 && info.offsetSeconds < clip->Length();
    if (streams) {
        v->stream = ClipStream::Make(clip, v->source);
        if (!v->stream) {
            // Gives back the voice taken above; otherwise it would stay busy with nothing to play.
            Release(*v);
            return {};
        }
        // Gain and pitch are set before playing, because a reused source still has those of its
        // previous voice.
        ApplyTo(*v, owner);
        // Seconds become a frame of the clip: 0.5 s at 44100 Hz is frame 22050.
        v->stream->Play(
            fromOffset ? static_cast<long long>(info.offsetSeconds * clip->SampleRate()) : 0,
            info.loop);
        return {static_cast<uint32_t>(v - voices_.data()), v->generation};
    }
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Written for both cases, as a reused source keeps the looping flag of its last sound.
    alSourcei(v->source, AL_LOOPING, info.loop ? AL_TRUE : AL_FALSE);
    ApplyTo(*v, owner);
    // An offset set on a source that is not playing takes effect when it is next played, so this
    // precedes the play call.
    if (fromOffset) alSourcef(v->source, AL_SEC_OFFSET, info.offsetSeconds);
    alSourcePlay(v->source);
    return {static_cast<uint32_t>(v - voices_.data()), v->generation};
}

void VoicePool::Stop(VoiceHandle voice) {
    if (Voice* v = Find(voice)) Release(*v);
}

void VoicePool::StopAll(const AudioSource& owner) {
    for (Voice& v : voices_) {
        if (v.busy && v.owner == &owner) Release(v);
    }
}

bool VoicePool::IsPlaying(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v && Sounding(*v);
}

float VoicePool::Offset(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    if (!v || !Sounding(*v)) return 0;
    if (v->stream) return v->stream->Offset();
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void VoicePool::Seek(VoiceHandle voice, float seconds) {
    Voice* v = Find(voice);
    // Written as a negated comparison so that NaN is refused too.
    if (!v || !v->clip || !(seconds >= 0) || seconds >= v->clip->Length()) return;
    if (v->stream) {
        v->stream->Seek(static_cast<long long>(seconds * v->clip->SampleRate()));
        return;
    }
    alSourcef(v->source, AL_SEC_OFFSET, seconds);
}

void VoicePool::SetLoop(VoiceHandle voice, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    if (v->stream) {
        v->stream->SetLoop(loop);
    } else {
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void VoicePool::Apply(const AudioSource& owner) {
    for (const Voice& v : voices_) {
        if (v.busy && v.owner == &owner) ApplyTo(v, owner);
    }
}

void VoicePool::Update() {
    for (Voice& v : voices_) {
        if (!v.busy) continue;
        // Refilled before Sounding is asked, so the answer reflects the stream's state after this
        // frame's refill.
        if (v.stream) v.stream->Update();
        AudioSource* owner = v.owner.Get();
        // A voice whose owner is gone is cut off here even if its clip has not finished.
        if (!owner || owner->IsDestroying() || !Sounding(v)) {
            Release(v);
        } else {
            ApplyTo(v, *owner);
        }
    }
}

int VoicePool::ActiveVoices(const AudioSource& owner) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.busy && v.owner == &owner && Sounding(v);
    }));
}

int VoicePool::ActiveVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return v.busy && Sounding(v); }));
}

VoicePool::Voice* VoicePool::Find(VoiceHandle handle) {
    return const_cast<Voice*>(std::as_const(*this).Find(handle));
}

const VoicePool::Voice* VoicePool::Find(VoiceHandle handle) const {
    if (handle.IsNull() || handle.index >= voices_.size()) return nullptr;
    const Voice& v = voices_[handle.index];
    // A voice reused since the handle was made has a higher generation: handle {2, 5} finds
    // nothing once slot 2 is at 6.
    return v.busy && v.generation == handle.generation ? &v : nullptr;
}

VoicePool::Voice* VoicePool::Acquire() {
    // Idle voices are taken first; a new source is made only when every existing voice is busy.
    auto free =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.busy; });
    Voice* v = nullptr;
    if (free != voices_.end()) {
        v = &*free;
    } else if (static_cast<int>(voices_.size()) < kMaxVoices) {
        // Clears any earlier error, so the check below reports on alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return nullptr;
        // Two-dimensional: at the listener, never attenuated or panned by distance.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        // Added only once its source exists, so every voice in the pool has one.
        voices_.emplace_back().source = source;
        v = &voices_.back();
    } else {
        return nullptr;
    }
    v->busy = true;
    ++v->generation;
    // Skips 0 when the counter wraps, as that generation marks a null handle.
    if (v->generation == 0) ++v->generation;
    return v;
}

void VoicePool::Release(Voice& voice) {
    voice.stream.reset();
    alSourceStop(voice.source);
    // Detached so the clip's buffer can be deleted once the clip is gone.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.busy = false;
    voice.owner.Reset();
    voice.clip.reset();
    // A voice is free again, so the next time the pool fills up is logged anew.
    reportedFull_ = false;
}

void VoicePool::ApplyTo(const Voice& voice, const AudioSource& owner) {
    // Volume 0.8 with scale 1.5 gives 1.2, which is played at 1.
    float gain = std::clamp(owner.Volume() * voice.scale, 0.f, 1.f);
    alSourcef(voice.source, AL_GAIN, gain);
    alSourcef(voice.source, AL_PITCH, owner.Pitch());
}

bool VoicePool::Sounding(const Voice& voice) const {
    // A stream that ran dry between two frames plays on at the next.
    if (voice.stream) return !voice.stream->Ended();
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // A paused source still counts, so Update does not release it.
    return state == AL_PLAYING || state == AL_PAUSED;
}

}  // namespace engine
