#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// A picture's bytes, owned. Usually allocated here (zeroed); a decoded picture instead takes
// over the decoder's buffer with the function that frees it, so it is never copied. Copies
// are deep.
class PixelBytes {
  public:
    using Release = void (*)(void*);

    PixelBytes() = default;
    explicit PixelBytes(size_t size);
    PixelBytes(uint8_t* adopted, size_t size, Release release);
    ~PixelBytes();
    PixelBytes(const PixelBytes& other);
    PixelBytes& operator=(const PixelBytes& other);
    PixelBytes(PixelBytes&& other) noexcept;
    PixelBytes& operator=(PixelBytes&& other) noexcept;

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](size_t i) { return data_[i]; }
    const uint8_t& operator[](size_t i) const { return data_[i]; }
    uint8_t* begin() { return data_; }
    uint8_t* end() { return data_ + size_; }
    const uint8_t* begin() const { return data_; }
    const uint8_t* end() const { return data_ + size_; }

    bool operator==(const PixelBytes& other) const;

  private:
    void Free();

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    Release release_ = nullptr;
};

}  // namespace engine
