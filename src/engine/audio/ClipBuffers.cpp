/*
 * Uploads a clip to an OpenAL buffer on first use and finds it again by serial. Entries hold weak
 * pointers, so they never keep a clip alive; Purge deletes the buffers of clips that are gone.
 */
#include "engine/audio/ClipBuffers.h"

#include <AL/al.h>

#include <limits>

namespace engine {

ClipBuffers::~ClipBuffers() {
    for (auto& [serial, entry] : entries_)
        alDeleteBuffers(1, &entry.buffer);
}

unsigned int ClipBuffers::Get(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->Frames() == 0) return 0;
    if (auto it = entries_.find(clip->Serial()); it != entries_.end()) return it->second.buffer;
    const auto& samples = clip->Samples();
    if (samples.size() * 2 > static_cast<size_t>(std::numeric_limits<ALsizei>::max())) return 0;
    // Clears any older error, so the checks below see just their own calls.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 samples.data(), static_cast<ALsizei>(samples.size() * 2), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // A failed upload is not stored, so the next Get tries again.
    entries_[clip->Serial()] = Entry{clip, buffer};
    // The device holds the samples now.
    clip->GiveBackSamples();
    return buffer;
}

void ClipBuffers::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
