// Bytes of the C runtime's heap, had without an exception: the owner frees
// them when it goes. Move-only; an owner moved from holds nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

class HeapBytes {
public:
    HeapBytes() = default;
    // `size` bytes, not initialised; none (data() null, size() 0) when they
    // can't be had.
    explicit HeapBytes(size_t size)
        : data_(static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size))),
          size_(data_ != nullptr ? size : 0) {}
    HeapBytes(HeapBytes&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    HeapBytes& operator=(HeapBytes&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    HeapBytes(const HeapBytes&) = delete;
    HeapBytes& operator=(const HeapBytes&) = delete;
    ~HeapBytes() { std::free(data_); }

    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};
