// Owners of what Win32 hands out, each given back when its owner goes:
// declare them in the order they are taken, and C++ gives them back in the
// reverse order, the one Win32 needs (a bitmap leaves its context before
// either is deleted, a context its state before it goes). Move-only: an
// owner assigned another gives back what it held first; one moved from, or
// of a null handle, gives back nothing.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/windows_api.h"

// A handle given back with `Free(handle)`: GDI objects, memory contexts,
// modules, kernel objects.
template <typename Handle, auto Free>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { Reset(); }
    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void Reset() {
        if (handle_ != nullptr) Free(handle_);
        handle_ = nullptr;
    }
    Handle handle_ = nullptr;
};

using OwnedBitmap = Owned<HBITMAP, DeleteObject>;
using OwnedBrush = Owned<HBRUSH, DeleteObject>;
using OwnedRegion = Owned<HRGN, DeleteObject>;
using OwnedMemoryDc = Owned<HDC, DeleteDC>;
using OwnedModule = Owned<HMODULE, FreeLibrary>;
// A process, thread, event, pipe end, or a file once opened: CreateFile's
// failure is INVALID_HANDLE_VALUE, which no owner may take.
using OwnedHandle = Owned<HANDLE, CloseHandle>;

// A window's (or, for a null window, the screen's) context from GetDC,
// released against the same window.
class WindowDc {
public:
    WindowDc() = default;
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(WindowDc&& other) noexcept
        : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
    WindowDc& operator=(WindowDc&& other) noexcept {
        if (this != &other) {
            Reset();
            window_ = other.window_;
            dc_ = std::exchange(other.dc_, nullptr);
        }
        return *this;
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() { Reset(); }
    HDC get() const { return dc_; }

private:
    void Reset() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
        dc_ = nullptr;
    }
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};

// An object selected into a context; the one it displaced goes back in.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), displaced_(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (displaced_ != nullptr && displaced_ != HGDI_ERROR) SelectObject(dc_, displaced_);
    }
    // false when the selection failed (no such object, or one of another kind).
    bool done() const { return displaced_ != nullptr && displaced_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ displaced_;
};

// A context's state (origin, clipping, selected objects) saved, and
// restored whatever was done to it meanwhile.
class SavedDcState {
public:
    explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;
    ~SavedDcState() {
        if (saved_ != 0) RestoreDC(dc_, saved_);
    }
    bool done() const { return saved_ != 0; }

private:
    HDC dc_;
    int saved_;
};

// The stock default palette selected into a context and realised; the
// palette it displaced goes back, as a background palette.
class StockPaletteSelection {
public:
    StockPaletteSelection() = default;
    explicit StockPaletteSelection(HDC dc) : dc_(dc) {
        if (HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))) {
            previous_ = SelectPalette(dc, stock, FALSE);
            RealizePalette(dc);
        }
    }
    StockPaletteSelection(StockPaletteSelection&& other) noexcept
        : dc_(other.dc_), previous_(std::exchange(other.previous_, nullptr)) {}
    StockPaletteSelection& operator=(StockPaletteSelection&& other) noexcept {
        if (this != &other) {
            Reset();
            dc_ = other.dc_;
            previous_ = std::exchange(other.previous_, nullptr);
        }
        return *this;
    }
    StockPaletteSelection(const StockPaletteSelection&) = delete;
    StockPaletteSelection& operator=(const StockPaletteSelection&) = delete;
    ~StockPaletteSelection() { Reset(); }

private:
    void Reset() {
        if (previous_ == nullptr) return;
        SelectPalette(dc_, previous_, TRUE);
        RealizePalette(dc_);
        previous_ = nullptr;
    }
    HDC dc_ = nullptr;
    HPALETTE previous_ = nullptr;
};

// A movable, zero-filled global memory block, locked for the owner's life.
class LockedMemory {
public:
    LockedMemory() = default;
    explicit LockedMemory(SIZE_T bytes) : memory_(GlobalAlloc(GHND, bytes)) {
        if (memory_ != nullptr) bytes_ = static_cast<uint8_t*>(GlobalLock(memory_));
        if (bytes_ == nullptr && memory_ != nullptr) memory_ = GlobalFree(memory_);
    }
    LockedMemory(LockedMemory&& other) noexcept
        : memory_(std::exchange(other.memory_, nullptr)),
          bytes_(std::exchange(other.bytes_, nullptr)) {}
    LockedMemory& operator=(LockedMemory&& other) noexcept {
        if (this != &other) {
            Reset();
            memory_ = std::exchange(other.memory_, nullptr);
            bytes_ = std::exchange(other.bytes_, nullptr);
        }
        return *this;
    }
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;
    ~LockedMemory() { Reset(); }
    HGLOBAL handle() const { return memory_; }
    // Unlocks the block and gives it up, once another owner (the clipboard)
    // has taken it.
    void Release() {
        if (memory_ != nullptr) GlobalUnlock(memory_);
        memory_ = nullptr;
        bytes_ = nullptr;
    }
    // Null when the block could not be had or locked.
    uint8_t* bytes() const { return bytes_; }

private:
    void Reset() {
        if (memory_ != nullptr) {
            GlobalUnlock(memory_);
            GlobalFree(memory_);
        }
        memory_ = nullptr;
        bytes_ = nullptr;
    }
    HGLOBAL memory_ = nullptr;
    uint8_t* bytes_ = nullptr;
};
