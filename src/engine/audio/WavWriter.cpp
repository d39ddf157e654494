/*
 * Writes 16-bit samples behind a 44-byte header whose sizes come from the frames counted so far.
 * The constructor puts a header down first to reserve its place, Append adds data after it, and
 * Flush and Close rewrite it in place. Once the file is closed, or if it never opened, those calls
 * do nothing.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <array>
#include <limits>

namespace engine {
namespace {

constexpr long kHeaderBytes = 44;

// Low byte first: 44100 is 0xAC44 and is stored as 44 AC.
void Put16(std::array<unsigned char, kHeaderBytes>& h, int at, uint32_t v) {
    h[at] = v & 0xFF;
    h[at + 1] = (v >> 8) & 0xFF;
}

void Put32(std::array<unsigned char, kHeaderBytes>& h, int at, uint32_t v) {
    Put16(h, at, v & 0xFFFF);
    Put16(h, at + 2, v >> 16);
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(channels) {
    file_ = std::fopen(file.c_str(), "wb");
    if (file_) WriteHeader();
}

WavWriter::~WavWriter() {
    Close();
}

void WavWriter::Append(std::span<const int16_t> samples) {
    if (!file_ || samples.empty()) return;
    // WAVE is little-endian; so is every machine this runs on, but stay exact.
    bytes_.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Made unsigned so the shift gives the plain high byte: -2 becomes 0xFFFE, stored as FE
        // FF.
        auto v = static_cast<uint16_t>(samples[i]);
        bytes_[2 * i] = v & 0xFF;
        bytes_[2 * i + 1] = v >> 8;
    }
    std::fwrite(bytes_.data(), 1, bytes_.size(), file_);
    // Counts frames, not samples: 960 stereo samples add 480.
    frames_ += static_cast<long long>(samples.size()) / channels_;
}

void WavWriter::Flush() {
    if (!file_) return;
    WriteHeader();
    std::fflush(file_);
}

void WavWriter::Close() {
    if (!file_) return;
    WriteHeader();
    std::fclose(file_);
    file_ = nullptr;
}

void WavWriter::WriteHeader() {
    // The sizes are 32-bit; past 4 GiB the header keeps the largest it can say.
    constexpr long long kMaxData = std::numeric_limits<uint32_t>::max() - kHeaderBytes;
    long long data = std::min(frames_ * channels_ * 2, kMaxData);
    std::array<unsigned char, kHeaderBytes> h{'R', 'I', 'F', 'F', 0,   0,   0,   0, 'W', 'A', 'V',
                                              'E', 'f', 'm', 't', ' ', 0,   0,   0, 0,   0,   0,
                                              0,   0,   0,   0,   0,   0,   0,   0, 0,   0,   0,
                                              0,   0,   0,   'd', 'a', 't', 'a', 0, 0,   0,   0};
    // The RIFF size leaves out its own 8-byte chunk start: 4000 bytes of data give 4036.
    Put32(h, 4, static_cast<uint32_t>(data + kHeaderBytes - 8));
    Put32(h, 16, 16);
    Put16(h, 20, 1);  // integer PCM
    Put16(h, 22, channels_);
    Put32(h, 24, sampleRate_);
    Put32(h, 28, sampleRate_ * channels_ * 2);
    Put16(h, 32, channels_ * 2);
    Put16(h, 34, 16);
    Put32(h, 40, static_cast<uint32_t>(data));
    long end = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), file_);
    // Back to the end so the next Append continues there; after the first header the position is
    // already right.
    if (end > kHeaderBytes) std::fseek(file_, end, SEEK_SET);
}

}  // namespace engine
