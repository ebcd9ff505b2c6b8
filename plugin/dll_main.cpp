// The load notification.
#include <new>

#include "platform/windows_api.h"
#include "plugin/localization.h"
#include "plugin/plugin_state.h"

// The C++ runtime's reserve for exceptions thrown when memory runs out, which
// it takes from the C runtime's heap as the module starts and never gives
// back by itself: about 19 KB a load for a host that loads and unloads the
// module again and again. Declared by no header; the runtime offers it for
// this.
namespace __gnu_cxx {
// The runtime's own name, reserved to it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
void __freeres();
}  // namespace __gnu_cxx

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        try {
            LocalizeDescriptions(instance, &pluginState);
        } catch (const std::bad_alloc&) {
            // The built-in texts stay.
        }
    }
    // Unloaded while the process goes on (at its end the heap goes anyway,
    // and other threads may have stopped holding a lock), no exception
    // under way: what the module kept, and the reserve, go back to the heap.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        if (pluginState.unload != nullptr) pluginState.unload();
        __gnu_cxx::__freeres();
    }
    // The load never fails on this module's account.
    return TRUE;
}
