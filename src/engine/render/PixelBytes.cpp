/*
 * Holds a block of bytes together with the function that frees it. Sized construction and copying
 * go through zeroed calloc memory paired with free, while adoption keeps the caller's release
 * function. Moves hand over pointer, size and release together and leave the source empty, so a
 * buffer is released once.
 */
#include "engine/render/PixelBytes.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace engine {
namespace {

void FreeOwn(void* p) {
    std::free(p);
}

uint8_t* AllocateZeroed(size_t size) {
    if (size == 0) return nullptr;
    void* p = std::calloc(size, 1);
    if (!p) throw std::bad_alloc();
    return static_cast<uint8_t*>(p);
}

}  // namespace

// An empty request leaves data_ null; a failed allocation throws, so size_ never claims bytes that
// are not there.
PixelBytes::PixelBytes(size_t size)
    : data_(AllocateZeroed(size)), size_(data_ ? size : 0), release_(FreeOwn) {}

PixelBytes::PixelBytes(uint8_t* adopted, size_t size, Release release)
    : data_(adopted), size_(adopted ? size : 0), release_(release) {}

PixelBytes::~PixelBytes() {
    Free();
}

PixelBytes::PixelBytes(const PixelBytes& other) : PixelBytes(other.size_) {
    if (size_) std::memcpy(data_, other.data_, size_);
}

PixelBytes& PixelBytes::operator=(const PixelBytes& other) {
    // The temporary copy is made before the old buffer is freed: if allocation throws, this object
    // is unchanged.
    if (this != &other) *this = PixelBytes(other);
    return *this;
}

PixelBytes::PixelBytes(PixelBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      release_(std::exchange(other.release_, nullptr)) {}

PixelBytes& PixelBytes::operator=(PixelBytes&& other) noexcept {
    if (this != &other) {
        Free();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
}

bool PixelBytes::operator==(const PixelBytes& other) const {
    return size_ == other.size_ && (size_ == 0 || std::memcmp(data_, other.data_, size_) == 0);
}

void PixelBytes::Free() {
    if (data_ && release_) release_(data_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace engine
