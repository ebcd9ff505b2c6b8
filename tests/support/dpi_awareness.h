// The DPI awarenesses a thread or a window can take, for the cases that run
// on a desktop of 144 dots per inch (labelled dpi144), and that desktop's DPI.
#pragma once

#include <cstdint>

#include "imaging/win32_owners.h"
#include "imaging/window_dpi.h"
#include "platform/windows_api.h"

struct Awareness {
    const char* name;
    DPI_AWARENESS_CONTEXT context;
    int32_t awareness;  // as GetAwarenessFromDpiAwarenessContext tells it
};

inline const Awareness kUnaware = {"unaware", DPI_AWARENESS_CONTEXT_UNAWARE, 0};
inline const Awareness kSystemAware = {"system aware", DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, 1};
inline const Awareness kPerMonitorAware = {"per-monitor aware",
                                           DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, 2};
inline const Awareness kAwarenesses[] = {kUnaware, kSystemAware, kPerMonitorAware};

// The calling thread's awareness, as GetAwarenessFromDpiAwarenessContext tells it.
inline int32_t ThreadAwareness() {
    return GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext());
}

// The desktop's dots per inch, as a system-aware thread is told them (an
// unaware one is told 96).
inline int SystemDpi() {
    const ScopedDpiAwareness aware(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
    const WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSX);
}
