#include "imaging/window_dpi.h"

namespace {

// USER32's DPI functions of Windows 10 version 1607 and later, by name, so
// that the module still loads on systems without them.
struct DpiFunctions {
    DPI_AWARENESS_CONTEXT(WINAPI* setThreadContext)(DPI_AWARENESS_CONTEXT);
    DPI_AWARENESS_CONTEXT(WINAPI* windowContext)(HWND);
    DPI_AWARENESS(WINAPI* awarenessOf)(DPI_AWARENESS_CONTEXT);
    UINT(WINAPI* windowDpi)(HWND);
    UINT(WINAPI* systemDpi)();
};

template <typename Function>
void Find(HMODULE user32, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// Found as the module starts, before anything can call them: USER32 is
// loaded as long as this module is (it imports from it), and its functions
// do not change meanwhile. (A local static's guard would bring in the
// runtime's exceptions.)
const DpiFunctions kFunctions = [] {
    DpiFunctions f = {};
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return f;
    Find(user32, "SetThreadDpiAwarenessContext", &f.setThreadContext);
    Find(user32, "GetWindowDpiAwarenessContext", &f.windowContext);
    Find(user32, "GetAwarenessFromDpiAwarenessContext", &f.awarenessOf);
    Find(user32, "GetDpiForWindow", &f.windowDpi);
    Find(user32, "GetDpiForSystem", &f.systemDpi);
    return f;
}();

const DpiFunctions& Functions() { return kFunctions; }

}  // namespace

ScopedDpiAwareness::ScopedDpiAwareness(DPI_AWARENESS_CONTEXT awareness) : previous_(nullptr) {
    const DpiFunctions& f = Functions();
    if (f.setThreadContext != nullptr && awareness != nullptr)
        previous_ = f.setThreadContext(awareness);
}

ScopedDpiAwareness::ScopedDpiAwareness(ScopedDpiAwareness&& other) noexcept
    : previous_(other.previous_) {
    other.previous_ = nullptr;
}

ScopedDpiAwareness::~ScopedDpiAwareness() {
    if (previous_ != nullptr) Functions().setThreadContext(previous_);
}

ScopedDpiAwareness WindowDpiAwareness(HWND window) {
    const DpiFunctions& f = Functions();
    return ScopedDpiAwareness(f.windowContext != nullptr ? f.windowContext(window) : nullptr);
}

bool ReadWindowScale(HWND window, WindowScale* scale) {
    const DpiFunctions& f = Functions();
    if (f.windowContext == nullptr || f.awarenessOf == nullptr || f.windowDpi == nullptr ||
        f.systemDpi == nullptr)
        return false;
    const DPI_AWARENESS_CONTEXT context = f.windowContext(window);
    const UINT windowDpi = f.windowDpi(window);
    if (context == nullptr || windowDpi == 0) return false;
    // The system's DPI as a system-aware thread is told it: an unaware one
    // is told 96 whatever the screen has.
    const UINT systemDpi = [&f] {
        const ScopedDpiAwareness aware(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
        return f.systemDpi();
    }();
    *scale = {static_cast<int32_t>(windowDpi), static_cast<int32_t>(systemDpi),
              static_cast<int32_t>(f.awarenessOf(context))};
    return true;
}
