// Decoded image files kept for the calls after, each found again only by a
// file of exactly its bytes: a call that reads the same bytes takes the
// pixels they were decoded into, which a fresh decode would give again.
// At most kKeptImages of them and kKeptBytes together (the least recently
// used making room); shared by all threads, under a lock held only to look
// one up or keep one. Pixaloom.dll keeps nothing; this is the image module's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/image/image_decoder.h"
#include "imaging/heap_array.h"
#include "platform/windows_api.h"

constexpr int kKeptImages = 8;
// The file's bytes, its pixels and the record, of every image kept.
constexpr size_t kKeptBytes = size_t{32} << 20;

// An image as the store has it: the bytes it was decoded from and their
// pixels, neither changed while it lives. References: the store's own while
// it is kept, and one for each hold; the last to go frees it.
struct StoredImage {
    HeapArray<uint8_t> file;
    DecodedImage image;
    LONG references;
    LONG lastUse;  // the store's clock when last found or kept
};

// A hold on a stored image, which is not freed while the hold lives, kept
// by the store or not. Move-only; a hold moved from, or empty, holds none.
class StoredImageHold {
public:
    StoredImageHold() = default;
    explicit StoredImageHold(StoredImage* held) : held_(held) {}
    StoredImageHold(StoredImageHold&& other) noexcept;
    StoredImageHold& operator=(StoredImageHold&& other) noexcept;
    StoredImageHold(const StoredImageHold&) = delete;
    StoredImageHold& operator=(const StoredImageHold&) = delete;
    ~StoredImageHold();

    explicit operator bool() const { return held_ != nullptr; }
    const DecodedImage& image() const { return held_->image; }

private:
    StoredImage* held_ = nullptr;
};

// The image decoded from a file of these `size` bytes, if one is kept;
// else an empty hold.
StoredImageHold FindStoredImage(const uint8_t* bytes, size_t size);

// `image`, decoded from `file`, kept if it fits the bounds at all, and held
// for the caller either way (a copy kept meanwhile by another thread is
// held instead); empty only when no memory is left for the record.
StoredImageHold KeepStoredImage(HeapArray<uint8_t> file, DecodedImage image);

// Every kept image given back, as the module is unloaded: no call may be
// under way.
void ReleaseTemplateStore();
