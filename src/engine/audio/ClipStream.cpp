/*
 * Plays a clip from its file through a few small buffers queued on an OpenAL source that the
 * caller provides. Play fills the buffers and starts the source; Update must then be called
 * regularly to take back played buffers, refill them and queue them again. next_ counts frames on
 * across loop passes, and queued_ mirrors the source's queue so that a position can be worked out.
 * Loops are made by Queue wrapping round in the file.
 */
#include "engine/audio/ClipStream.h"

#include <AL/al.h>

#include <algorithm>

namespace engine {

std::unique_ptr<ClipStream> ClipStream::Make(std::shared_ptr<const AudioClip> clip,
                                             unsigned int source) {
    if (!clip || clip->Frames() == 0) return nullptr;
    std::array<ALuint, kBuffers> buffers{};
    alGetError();
    alGenBuffers(kBuffers, buffers.data());
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return std::unique_ptr<ClipStream>(new ClipStream(std::move(clip), source, buffers));
}

ClipStream::ClipStream(std::shared_ptr<const AudioClip> clip, unsigned int source,
                       std::array<unsigned int, kBuffers> buffers)
    : clip_(std::move(clip)),
      source_(source),
      buffers_(buffers),
      piece_(static_cast<size_t>(kBufferFrames) * clip_->Channels()),
      file_(clip_->Source(), std::ios::binary) {}

ClipStream::~ClipStream() {
    // OpenAL refuses to delete a buffer that is still queued, so the source is stopped and emptied
    // first.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteBuffers(kBuffers, buffers_.data());
}

void ClipStream::Play(long long frame, bool loop) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    // Looping in OpenAL would repeat the queued pieces, not the clip.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    queued_.clear();
    idle_.assign(buffers_.begin(), buffers_.end());
    loop_ = loop;
    atEnd_ = false;
    next_ = std::clamp(frame, 0LL, clip_->Frames() - 1);
    while (!idle_.empty() && Queue(idle_.back()))
        idle_.pop_back();
    alSourcePlay(source_);
}

void ClipStream::Update() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // Dropped in step with the source, whose sample offset counts from the first buffer still
        // queued.
        if (!queued_.empty()) queued_.pop_front();
        idle_.push_back(buffer);
    }
    while (!idle_.empty() && Queue(idle_.back()))
        idle_.pop_back();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Ran dry (a frame longer than everything queued): play on from where it stopped.
    if (state == AL_STOPPED && !queued_.empty()) alSourcePlay(source_);
}

bool ClipStream::Ended() const {
    // Having queued everything is not the end: the last pieces may still be sounding.
    if (!atEnd_) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING && state != AL_PAUSED;
}

float ClipStream::Offset() const {
    const long long frame = PlayedFrame() % clip_->Frames();
    return static_cast<float>(static_cast<double>(frame) / clip_->SampleRate());
}

void ClipStream::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (loop) {
        // If the last piece still sounds, the next pass can follow it; a stream that has ended
        // stays ended.
        if (!Ended()) atEnd_ = false;
        while (!atEnd_ && !idle_.empty() && Queue(idle_.back()))
            idle_.pop_back();
        return;
    }
    const long long total = clip_->Frames();
    const long long played = PlayedFrame();
    // End of the pass being heard: with 100 frames in the clip and frame 130 playing it is 200. If
    // next_ is 250, the queue is rebuilt from frame 30.
    const long long passEnd = (played / total + 1) * total;
    if (next_ == passEnd) atEnd_ = true;
    // The next pass is queued already: queue again from here, this pass only.
    if (next_ > passEnd) Play(played % total, false);
}

bool ClipStream::Queue(unsigned int buffer) {
    if (atEnd_) return false;
    const long long total = clip_->Frames();
    const int channels = clip_->Channels();
    long long filled = 0;
    // A buffer may span the loop point: with 100-frame buffers and a 250-frame clip, next_ at 200
    // reads 50 frames there and 50 from the start. Without looping the last buffer is just
    // shorter.
    while (filled < kBufferFrames && !atEnd_) {
        const long long at = next_ % total;
        const long long count = std::min<long long>(kBufferFrames - filled, total - at);
        Read(at, piece_.data() + filled * channels, count);
        filled += count;
        next_ += count;
        if (next_ % total == 0 && !loop_) atEnd_ = true;
    }
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, piece_.data(),
                 static_cast<ALsizei>(filled * channels * 2), clip_->SampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({next_ - filled, filled});
    return true;
}

// Pieces starting at 200 and 300, both 100 frames long, and an offset of 130 give frame 330.
long long ClipStream::PlayedFrame() const {
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    long long left = offset;
    for (const Piece& piece : queued_) {
        if (left < piece.frames) return piece.start + left;
        left -= piece.frames;
    }
    return next_;
}

void ClipStream::Read(long long frame, int16_t* out, long long frames) {
    const auto bytes = static_cast<std::streamsize>(frames * clip_->Channels() * 2);
    std::streamsize got = 0;
    if (file_.is_open()) {
        // An earlier read past the end leaves flags that would make the seek and read fail.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(clip_->DataOffset()) +
                    static_cast<std::streamoff>(frame * clip_->Channels() * 2));
        file_.read(reinterpret_cast<char*>(out), bytes);
        got = file_.gcount();
    }
    // A file changed or gone meanwhile plays on as silence.
    std::fill(reinterpret_cast<char*>(out) + got, reinterpret_cast<char*>(out) + bytes, 0);
}

}  // namespace engine
