#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// Streams 16-bit PCM to a WAVE file. The header's sizes are rewritten on Flush and on close, so
// the file reads as a valid WAVE file up to the last flush even if the process dies.
class WavWriter {
  public:
    // IsOpen() is false when the file cannot be created.
    WavWriter(const std::filesystem::path& file, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // Interleaved samples, a whole number of frames.
    void Append(std::span<const int16_t> samples);
    void Flush();
    void Close();
    long long FramesWritten() const { return frames_; }

  private:
    void WriteHeader();

    std::FILE* file_ = nullptr;
    // Reused by every append, so streaming a frame's mix allocates nothing once warmed up.
    std::vector<unsigned char> bytes_;
    int sampleRate_;
    int channels_;
    long long frames_ = 0;
};

}  // namespace engine
