#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace engine {

// Decoded sound: interleaved 16-bit samples, mono or stereo. Immutable once made, so one clip
// can play on any number of sources at once. A clip read from a file keeps one copy of its
// samples: its own until the sound device holds them, then only the device's (they are read
// from the file again if asked for later). A long clip in a 16-bit file (the music) keeps none:
// it plays from its file a piece at a time.
class AudioClip {
  public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;
    // A clip from a 16-bit file at least this long plays from its file.
    static constexpr double kStreamSeconds = 5;

    // Channels outside 1..2 or a rate outside the limits make an empty (silent) clip.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    // A RIFF/WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32/64-bit float, plain or
    // extensible header. Null when the data is not such a file. A data chunk cut short (a file
    // whose writer died) keeps the samples that are there.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::byte> bytes, std::string name);
    // Named after the file's stem unless a name is given.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file,
                                               std::string name = {});

    const std::string& Name() const { return name_; }
    // Seconds at pitch 1.
    float Length() const;
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    long long Frames() const;
    const std::vector<int16_t>& Samples() const;
    // For the audio layer: the device holds the samples now; a clip from a file lets its own go.
    void GiveBackSamples() const;
    // Process-unique id of this clip's sound data (the device keys its buffers by it).
    uint64_t Serial() const { return serial_; }

    // Plays from its file a piece at a time instead of from one buffer with all of it.
    bool Streams() const;
    // For a clip that streams: its file and where its samples start in it.
    const std::filesystem::path& Source() const { return source_; }
    uint64_t DataOffset() const { return rawOffset_.value_or(0); }

  private:
    friend struct ResourceLoader<AudioClip>;

    std::string name_;
    int sampleRate_;
    int channels_;
    mutable std::vector<int16_t> samples_;
    long long frames_ = 0;
    // Set for a clip read from a file: the samples may be away (given back to the device).
    std::filesystem::path source_;
    mutable bool samplesAway_ = false;
    // Where the samples start in the data they were read from, when those bytes are the
    // samples themselves (16-bit little-endian PCM); otherwise unset.
    std::optional<uint64_t> rawOffset_;
    uint64_t serial_;
};

template <>
struct ResourceLoader<AudioClip> {
    static constexpr std::initializer_list<const char*> kExtensions{".wav"};
    // Null for an undecodable file; Resources logs the miss once.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file,
                                           std::string_view path);
};

}  // namespace engine
