// The calling thread in a window's DPI awareness, or a given one, for the
// span of a call: a thread of other awareness is told a scaled rectangle,
// which the window does not paint at. The functions are looked up at run
// time; where the system lacks them nothing changes.
#pragma once

#include <cstdint>

#include "platform/windows_api.h"

// The thread's awareness changed while the owner lives, and given back when
// it goes. Move-only.
class ScopedDpiAwareness {
public:
    // `awareness` such as DPI_AWARENESS_CONTEXT_UNAWARE; null changes nothing.
    explicit ScopedDpiAwareness(DPI_AWARENESS_CONTEXT awareness);
    ScopedDpiAwareness(ScopedDpiAwareness&& other) noexcept;
    ScopedDpiAwareness& operator=(ScopedDpiAwareness&&) = delete;
    ~ScopedDpiAwareness();
    // Whether the thread took the awareness: false where the system lacks
    // the functions or refuses it.
    bool taken() const { return previous_ != nullptr; }

private:
    DPI_AWARENESS_CONTEXT previous_;  // null: nothing was changed
};

// The window's own awareness; nothing changes for a handle of no window.
ScopedDpiAwareness WindowDpiAwareness(HWND window);

// How a window is scaled, as the system tells it.
struct WindowScale {
    int32_t windowDpi;  // the dots per inch the window draws at
    int32_t systemDpi;  // the screen's
    int32_t awareness;  // 0 unaware, 1 system aware, 2 per-monitor aware
};

// false where the system tells no window's DPI awareness (before Windows
// 10 version 1607) or the window is gone: a question, not a failure.
bool ReadWindowScale(HWND window, WindowScale* scale);
