/*
 * Builds the whole file in memory, a 44-byte header followed by the samples, then writes it in one
 * go, replacing any existing file at the path.
 */
#include "sfxsynth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sfxsynth {

namespace {

// Low byte first, as RIFF requires: 0x1234 becomes 34 12. Bits above the lowest sixteen are
// dropped.
void put16(std::vector<char>& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void put32(std::vector<char>& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

void putTag(std::vector<char>& out, const char* tag) {
    // Copies exactly four characters, without the terminator, so a tag must have at least four.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WavFile::Write(const std::filesystem::path& path, const AudioBuffer& buffer) {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto channels = static_cast<std::uint32_t>(buffer.Channels());
    const auto dataBytes = static_cast<std::uint32_t>(buffer.Samples().size() * kBytesPerSample);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // Counts everything after this field: 4 bytes of form type, 24 of format chunk and 8 of data
    // chunk header, plus the samples.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, channels);
    put32(bytes, kSampleRate);
    put32(bytes, kSampleRate * channels * kBytesPerSample);
    put16(bytes, channels * kBytesPerSample);
    put16(bytes, 16);
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    for (float sample : buffer.Samples()) {
        // Clamping comes before the conversion, so a sample of 1.3 becomes 32767 instead of
        // overflowing.
        auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        put16(bytes, static_cast<std::uint16_t>(value));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing pushes out buffered bytes before the check, and a failed open or write shows up
    // here too.
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace sfxsynth
