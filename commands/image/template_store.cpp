#include "commands/image/template_store.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// The lock held, shared or alone, for the owner's life.
class SrwLockHold {
public:
    SrwLockHold(SRWLOCK* lock, bool alone) : lock_(lock), alone_(alone) {
        if (alone_) {
            AcquireSRWLockExclusive(lock_);
        } else {
            AcquireSRWLockShared(lock_);
        }
    }
    SrwLockHold(const SrwLockHold&) = delete;
    SrwLockHold& operator=(const SrwLockHold&) = delete;
    ~SrwLockHold() {
        if (alone_) {
            ReleaseSRWLockExclusive(lock_);
        } else {
            ReleaseSRWLockShared(lock_);
        }
    }

private:
    SRWLOCK* lock_;
    bool alone_;
};

// Plain data only, constant-initialised: nothing of it runs as the module
// loads or unloads but ReleaseTemplateStore.
struct TemplateStore {
    SRWLOCK lock;
    StoredImage* kept[kKeptImages];  // null: a free slot
    size_t keptBytes;
    LONG clock;  // counts the look-ups and keeps, for their order
};
TemplateStore store = {SRWLOCK_INIT, {}, 0, 0};

size_t BytesOf(const StoredImage& image) {
    return sizeof image + image.file.size() + image.image.pixels.size();
}

bool IsFileOf(const StoredImage& image, const uint8_t* bytes, size_t size) {
    return image.file.size() == size && std::memcmp(image.file.data(), bytes, size) == 0;
}

// Under the lock, shared or alone: the clock and `lastUse` change only by
// interlocked operations.
StoredImage* Held(StoredImage* image) {
    InterlockedIncrement(&image->references);
    InterlockedExchange(&image->lastUse, InterlockedIncrement(&store.clock));
    return image;
}

// A record on the C runtime's heap, built in place: the modules have no
// operator new, which would throw.
StoredImage* NewStoredImage(HeapArray<uint8_t> file, DecodedImage image) {
    void* memory = std::malloc(sizeof(StoredImage));
    if (memory == nullptr) return nullptr;
    return ::new (memory) StoredImage{std::move(file), std::move(image), 1, 0};
}

void Release(StoredImage* image) {
    if (image == nullptr || InterlockedDecrement(&image->references) != 0) return;
    image->~StoredImage();
    std::free(image);
}

// The slot of the kept image unused longest (the clock wraps, so by the age).
int OldestSlot() {
    int oldest = -1;
    ULONG oldestAge = 0;
    for (int i = 0; i < kKeptImages; ++i) {
        if (store.kept[i] == nullptr) continue;
        const ULONG age =
            static_cast<ULONG>(store.clock) - static_cast<ULONG>(store.kept[i]->lastUse);
        if (oldest < 0 || age > oldestAge) {
            oldest = i;
            oldestAge = age;
        }
    }
    return oldest;
}

int FreeSlot() {
    for (int i = 0; i < kKeptImages; ++i) {
        if (store.kept[i] == nullptr) return i;
    }
    return -1;
}

}  // namespace

StoredImageHold::StoredImageHold(StoredImageHold&& other) noexcept
    : held_(std::exchange(other.held_, nullptr)) {}

StoredImageHold& StoredImageHold::operator=(StoredImageHold&& other) noexcept {
    std::swap(held_, other.held_);
    return *this;
}

StoredImageHold::~StoredImageHold() { Release(held_); }

StoredImageHold FindStoredImage(const uint8_t* bytes, size_t size) {
    const SrwLockHold shared(&store.lock, false);
    for (StoredImage* image : store.kept) {
        if (image != nullptr && IsFileOf(*image, bytes, size)) return StoredImageHold(Held(image));
    }
    return StoredImageHold();
}

StoredImageHold KeepStoredImage(HeapArray<uint8_t> file, DecodedImage image) {
    StoredImage* made = NewStoredImage(std::move(file), std::move(image));
    if (made == nullptr) return StoredImageHold();
    const size_t bytes = BytesOf(*made);
    if (bytes > kKeptBytes) return StoredImageHold(made);
    StoredImage* held = made;
    // What leaves the store is given back after the lock.
    StoredImage* dropped[kKeptImages] = {};
    int droppedCount = 0;
    {
        const SrwLockHold alone(&store.lock, true);
        for (StoredImage* kept : store.kept) {
            if (kept != nullptr && IsFileOf(*kept, made->file.data(), made->file.size())) {
                held = Held(kept);
                break;
            }
        }
        if (held == made) {
            // Room made by the images unused longest, then kept.
            int slot = FreeSlot();
            while (slot < 0 || store.keptBytes + bytes > kKeptBytes) {
                const int oldest = OldestSlot();
                store.keptBytes -= BytesOf(*store.kept[oldest]);
                dropped[droppedCount++] = std::exchange(store.kept[oldest], nullptr);
                slot = FreeSlot();
            }
            store.kept[slot] = Held(made);  // the store's reference
            store.keptBytes += bytes;
        }
    }
    for (int i = 0; i < droppedCount; ++i) Release(dropped[i]);
    if (held != made) Release(made);
    return StoredImageHold(held);
}

void ReleaseTemplateStore() {
    StoredImage* dropped[kKeptImages] = {};
    {
        const SrwLockHold alone(&store.lock, true);
        for (int i = 0; i < kKeptImages; ++i) dropped[i] = std::exchange(store.kept[i], nullptr);
        store.keptBytes = 0;
    }
    for (StoredImage* image : dropped) Release(image);
}
