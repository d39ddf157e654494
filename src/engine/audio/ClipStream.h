#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Plays a clip that streams on one OpenAL source: a few buffers queued on it, each filled
// again with what follows once it has played (from the start again while looping). The sample
// sequence the mixer sees is the one a single looping buffer would give, so it sounds the same.
class ClipStream {
  public:
    static constexpr int kBuffers = 4;
    // A third of a second each at 44.1 kHz: over a second queued, more than a long frame mixes.
    static constexpr int kBufferFrames = 16384;

    // Null when the device cannot make the buffers.
    static std::unique_ptr<ClipStream> Make(std::shared_ptr<const AudioClip> clip,
                                            unsigned int source);
    // Stops the source and takes the buffers off it.
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // Queues from `frame` of the clip and plays.
    void Play(long long frame, bool loop);
    void Seek(long long frame) { Play(frame, loop_); }
    // Once a frame: the played buffers filled again; a source that ran dry plays on.
    void Update();
    // Not looping, and everything up to the clip's end has played.
    bool Ended() const;
    // Seconds into the clip of what is heard now.
    float Offset() const;
    // Off: the pass playing now is the last.
    void SetLoop(bool loop);

  private:
    struct Piece {
        long long start;  // frame counted through every pass so far
        long long frames;
    };

    ClipStream(std::shared_ptr<const AudioClip> clip, unsigned int source,
               std::array<unsigned int, kBuffers> buffers);
    // The next piece into the buffer and onto the source; false once nothing is left.
    bool Queue(unsigned int buffer);
    long long PlayedFrame() const;
    void Read(long long frame, int16_t* out, long long frames);

    std::shared_ptr<const AudioClip> clip_;
    unsigned int source_;
    std::array<unsigned int, kBuffers> buffers_;
    std::vector<unsigned int> idle_;
    std::deque<Piece> queued_;
    std::vector<int16_t> piece_;
    std::ifstream file_;
    long long next_ = 0;  // counted through every pass, like Piece::start
    bool loop_ = false;
    bool atEnd_ = false;
};

}  // namespace engine
