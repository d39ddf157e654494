/*
 * Turns WAV bytes into interleaved 16-bit samples and manages whether those samples stay in
 * memory. FromFile reads a whole file and passes it to FromWav, which walks the chunks through
 * ByteReader, checks the format and converts the data. The resource loader then records the source
 * file, which is what lets a clip drop its samples and Samples read them back. The frame count is
 * kept apart from the samples, so lengths and size checks work while they are away.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Atomic, so clips made on different threads still get different numbers.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Little-endian reads that never run past the end of the data.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    size_t Remaining() const { return bytes_.size() - pos_; }
    size_t Position() const { return pos_; }
    bool Skip(size_t n) {
        if (n > Remaining()) return false;
        pos_ += n;
        return true;
    }
    std::optional<uint32_t> U32() { return Read(4); }
    std::optional<uint16_t> U16() {
        auto v = Read(2);
        if (!v) return std::nullopt;
        return static_cast<uint16_t>(*v);
    }
    // Moves on only when the tag matches, so a caller can try one tag after another at the same
    // spot.
    bool Tag(const char (&tag)[5]) {
        if (Remaining() < 4 || std::memcmp(bytes_.data() + pos_, tag, 4) != 0) return false;
        pos_ += 4;
        return true;
    }
    // Gives fewer than n bytes when the data ends early, so callers must use the size of the
    // result.
    std::span<const std::byte> Take(size_t n) {
        n = std::min(n, Remaining());
        auto part = bytes_.subspan(pos_, n);
        pos_ += n;
        return part;
    }

  private:
    std::optional<uint32_t> Read(int n) {
        if (Remaining() < static_cast<size_t>(n)) return std::nullopt;
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    std::span<const std::byte> bytes_;
    size_t pos_ = 0;
};

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Takes the reader by value, so reading here does not move the caller's position. The byte rate
// must be present but is read just to get past it.
std::optional<Format> ReadFormat(ByteReader chunk) {
    Format f;
    auto tag = chunk.U16();
    auto channels = chunk.U16();
    auto rate = chunk.U32();
    auto byteRate = chunk.U32();
    auto align = chunk.U16();
    auto bits = chunk.U16();
    if (!tag || !channels || !rate || !byteRate || !align || !bits) return std::nullopt;
    f.tag = *tag;
    f.channels = *channels;
    // Capped so that a huge rate cannot turn negative as an int; the cap is still above
    // kMaxSampleRate, so Supported refuses it.
    f.sampleRate = static_cast<int>(std::min<uint32_t>(*rate, 1u << 30));
    f.bits = *bits;
    f.blockAlign = *align;
    if (f.tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are
        // the real format tag.
        auto extra = chunk.U16();
        if (!extra || *extra < 22 || !chunk.Skip(6)) return std::nullopt;
        auto sub = chunk.U16();
        if (!sub) return std::nullopt;
        f.tag = *sub;
    }
    return f;
}

// The block size must match exactly, for example 6 bytes for 24-bit stereo. This also keeps
// blockAlign above zero, which FromWav divides by.
bool Supported(const Format& f) {
    bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool flt = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
    return (pcm || flt) && f.channels >= 1 && f.channels <= AudioClip::kMaxChannels &&
           f.sampleRate >= AudioClip::kMinSampleRate && f.sampleRate <= AudioClip::kMaxSampleRate &&
           f.blockAlign == f.channels * (f.bits / 8);
}

// Clamping keeps the product within 16 bits: 0.5 gives 16384, 3.0 gives 32767 and -1.0 gives
// -32767. NaN and infinity become silence.
int16_t FromFloat(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

int16_t DecodeSample(const std::byte* p, const Format& f) {
    auto b = [p](int i) { return static_cast<uint32_t>(p[i]); };
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            uint32_t bits = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
            float v;
            std::memcpy(&v, &bits, sizeof v);
            return FromFloat(v);
        }
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<uint64_t>(b(i)) << (8 * i);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return FromFloat(v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 128 gives 0, 255 gives 32512 and
            // 0 gives -32768.
            return static_cast<int16_t>((static_cast<int>(b(0)) - 128) << 8);
        case 16:
            return static_cast<int16_t>(b(0) | b(1) << 8);
        case 24:
            // Wider integers keep their top two bytes; the lower ones are dropped without
            // rounding.
            return static_cast<int16_t>(b(1) | b(2) << 8);
        default:
            return static_cast<int16_t>(b(2) | b(3) << 8);
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      serial_(NextSerial()) {
    // Repaired before the lines below divide by channels_, so a channel count of 0 never reaches
    // them. Five stereo samples are then cut to four, which makes two frames.
    if (channels_ < 1 || channels_ > kMaxChannels || sampleRate_ < kMinSampleRate ||
        sampleRate_ > kMaxSampleRate) {
        channels_ = 1;
        sampleRate_ = kMinSampleRate;
        samples_.clear();
    }
    // Only whole frames play.
    samples_.resize(samples_.size() - samples_.size() % channels_);
    frames_ = static_cast<long long>(samples_.size()) / channels_;
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(Frames()) / sampleRate_);
}

long long AudioClip::Frames() const {
    return frames_;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    // Reloads at most once per give-back. The clip made by FromFile is a temporary whose samples
    // are moved out, so this clip keeps its own serial. The returned reference is to the member
    // that GiveBackSamples empties, so callers must be done with it before that call.
    if (samplesAway_) {
        samplesAway_ = false;
        std::shared_ptr<AudioClip> again = FromFile(source_, name_);
        // A file changed or gone meanwhile plays as silence of the same length.
        if (again && again->samples_.size() == static_cast<size_t>(frames_ * channels_)) {
            samples_ = std::move(again->samples_);
        } else {
            samples_.assign(static_cast<size_t>(frames_ * channels_), 0);
        }
    }
    return samples_;
}

bool AudioClip::Streams() const {
    // rawOffset_ is set for 16-bit PCM on a little-endian machine; other formats need decoding and
    // so do not stream at any length.
    return !source_.empty() && rawOffset_ && Length() >= kStreamSeconds;
}

void AudioClip::GiveBackSamples() const {
    if (source_.empty() || samplesAway_) return;
    // Swapping with an empty vector releases the memory, which clear() is not bound to do.
    std::vector<int16_t>().swap(samples_);
    samplesAway_ = true;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::byte> bytes, std::string name) {
    ByteReader in(bytes);
    if (!in.Tag("RIFF") || !in.U32() || !in.Tag("WAVE")) return nullptr;
    std::optional<Format> format;
    while (in.Remaining() >= 8) {
        bool isFormat = in.Tag("fmt ");
        bool isData = !isFormat && in.Tag("data");
        if (!isFormat && !isData) in.Skip(4);
        // At least eight bytes were left and the tag used four, so the size is there to read.
        uint32_t size = *in.U32();
        if (isData) {
            // The format chunk has to come before the data.
            if (!format || !Supported(*format)) return nullptr;
            // A writer that died leaves a size of 0 or one past the end: take what is there.
            size_t available = in.Remaining();
            size_t length = size == 0 ? available : std::min<size_t>(size, available);
            // Noted before Take moves on; with a plain 16-byte format chunk directly before the
            // data it is 12 + 24 + 8 = 44.
            const size_t dataStart = in.Position();
            auto data = in.Take(length);
            size_t frames = data.size() / format->blockAlign;
            std::vector<int16_t> samples(frames * format->channels);
            int width = format->bits / 8;
            std::optional<uint64_t> rawOffset;
            if constexpr (std::endian::native == std::endian::little) {
                // The common case, the baked clips among them: the bytes are the samples.
                // (A data chunk too short for one frame copies nothing: no null pointers.)
                if (format->tag == kFormatPcm && width == 2) {
                    if (!samples.empty())
                        std::memcpy(samples.data(), data.data(), samples.size() * 2);
                    // Zero width turns off the decoding loop below.
                    width = 0;
                    rawOffset = dataStart;
                }
            }
            for (size_t i = 0; width > 0 && i < samples.size(); ++i)
                samples[i] = DecodeSample(data.data() + i * width, *format);
            auto clip = std::make_shared<AudioClip>(std::move(name), format->sampleRate,
                                                    format->channels, std::move(samples));
            clip->rawOffset_ = rawOffset;
            return clip;
        }
        ByteReader chunk(in.Take(size));
        if (isFormat) format = ReadFormat(chunk);
        if (size % 2 == 1) in.Skip(1);  // chunks are word aligned
    }
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file,
                                               std::string name) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    // Opened at the end, so the position is the file size.
    std::streamoff size = in.tellg();
    if (size < 0) return nullptr;
    std::vector<char> raw(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(raw.data(), size)) return nullptr;
    if (name.empty()) name = file.stem().string();
    return FromWav(std::as_bytes(std::span(raw)), std::move(name));
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Load(const std::filesystem::path& file,
                                                           std::string_view path) {
    // Named by the resource path's last segment, as the game names its sounds.
    auto slash = path.rfind('/');
    std::shared_ptr<AudioClip> clip = AudioClip::FromFile(
        file, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    if (!clip) return nullptr;
    // Streams tests the source file, so it must be set first.
    clip->source_ = file;
    // A clip that streams is read from its file as it plays: its samples are not kept.
    if (clip->Streams()) clip->GiveBackSamples();
    return clip;
}

}  // namespace engine
