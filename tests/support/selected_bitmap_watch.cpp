/*
 * Counts the bitmaps that the running program deletes, and those still selected into a device
 * context at that moment. While a watch is installed, the program's import slot for DeleteObject
 * points to WatchedDeleteObject, which counts and then calls the real function; the destructor
 * restores the slot. Calls that other modules make through their own import tables are not
 * counted. The counters belong to the process, and installing a watch resets them.
 */
#include "tests/support/selected_bitmap_watch.h"

#include <atomic>
#include <cstring>

#include "platform/windows_api.h"

namespace {

std::atomic<int32_t> deletedBitmaps{0}, deletedSelected{0};
BOOL(WINAPI* realDeleteObject)(HGDIOBJ) = nullptr;

// A bitmap is selected into one context at most: one that a fresh memory
// context can't take is in another.
bool SelectedElsewhere(HGDIOBJ bitmap) {
    HDC probe = CreateCompatibleDC(nullptr);
    if (probe == nullptr) return false;
    HGDIOBJ displaced = SelectObject(probe, bitmap);
    const bool taken = displaced != nullptr && displaced != HGDI_ERROR;
    // Takes the bitmap out of the probe again, so that the probe itself doesn't hold it when the
    // real deletion follows.
    if (taken) SelectObject(probe, displaced);
    DeleteDC(probe);
    return !taken;
}

BOOL WINAPI WatchedDeleteObject(HGDIOBJ object) {
    if (object != nullptr && GetObjectType(object) == OBJ_BITMAP) {
        ++deletedBitmaps;
        if (SelectedElsewhere(object)) ++deletedSelected;
    }
    // Comes last, as the handle can be probed only while the bitmap exists.
    return realDeleteObject(object);
}

// The entry of gdi32's DeleteObject in the import table of the running
// program, or null.
void** ImportSlot() {
    auto* base = reinterpret_cast<uint8_t*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    void* wanted =
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("gdi32.dll"), "DeleteObject"));
    if (imports.VirtualAddress == 0 || wanted == nullptr) return nullptr;
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         d->Name != 0; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), "gdi32.dll") != 0) continue;
        // The loader has filled this table with resolved addresses, so they can be compared with
        // GetProcAddress's result.
        for (auto** slot = reinterpret_cast<void**>(base + d->FirstThunk); *slot != nullptr;
             ++slot) {
            if (*slot == wanted) return slot;
        }
    }
    return nullptr;
}

void Write(void** slot, void* value) {
    DWORD was = 0;
    // The page may be read-only, so it is opened for the write and then given back its former
    // protection.
    if (!VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &was)) return;
    *slot = value;
    VirtualProtect(slot, sizeof(*slot), was, &was);
}

}  // namespace

SelectedBitmapWatch::SelectedBitmapWatch() {
    void** slot = ImportSlot();
    if (slot == nullptr) return;
    deletedBitmaps = 0;
    deletedSelected = 0;
    original_ = *slot;
    // Set before the slot is changed, because the next call through the slot already needs it.
    realDeleteObject = reinterpret_cast<BOOL(WINAPI*)(HGDIOBJ)>(original_);
    Write(slot, reinterpret_cast<void*>(WatchedDeleteObject));
    // Stays null when no slot was found, which tells the destructor there is nothing to restore.
    slot_ = slot;
}

SelectedBitmapWatch::~SelectedBitmapWatch() {
    if (slot_ != nullptr) Write(slot_, original_);
}

int32_t SelectedBitmapWatch::bitmaps() const { return deletedBitmaps; }
int32_t SelectedBitmapWatch::stillSelected() const { return deletedSelected; }
