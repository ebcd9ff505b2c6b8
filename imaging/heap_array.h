// An array of plain values on the C runtime's heap that says when there is
// no memory for it, where std::vector would throw: the modules are built
// without exceptions. Owns its elements; move-only, moved by swapping. No
// Windows types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <type_traits>
#include <utility>

template <typename T>
class HeapArray {
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "malloc and free neither construct nor destroy");

public:
    HeapArray() = default;
    ~HeapArray() { std::free(data_); }
    HeapArray(HeapArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    HeapArray& operator=(HeapArray&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    HeapArray(const HeapArray&) = delete;
    HeapArray& operator=(const HeapArray&) = delete;

    // `count` elements of `value` in place of what it held. False when
    // memory runs out (or the bytes would not fit a size_t): it then holds
    // nothing.
    bool assign(size_t count, T value) {
        if (!Reserve(count)) return false;
        for (size_t i = 0; i < count; ++i) data_[i] = value;
        return true;
    }
    bool assign(std::initializer_list<T> values) {
        if (!Reserve(values.size())) return false;
        size_t i = 0;
        for (const T& value : values) data_[i++] = value;
        return true;
    }

    // Room for `count` elements whose values are unset, each written before
    // it is read. False when memory runs out: it then holds nothing.
    bool allocate(size_t count) { return Reserve(count); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

private:
    // Room for `count` elements, their values unset.
    bool Reserve(size_t count) {
        std::free(std::exchange(data_, nullptr));
        size_ = 0;
        if (count > SIZE_MAX / sizeof(T)) return false;
        // One byte at least: malloc(0) may give null, which would read as
        // no memory.
        data_ = static_cast<T*>(std::malloc(count == 0 ? 1 : count * sizeof(T)));
        if (data_ == nullptr) return false;
        size_ = count;
        return true;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
};
