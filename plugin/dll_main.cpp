// The load notification.
#include "platform/windows_api.h"
#include "plugin/localization.h"
#include "plugin/plugin_state.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) LocalizeDescriptions(instance, &pluginState);
    // Unloaded while the process goes on (at its end the heap goes anyway,
    // and other threads may have stopped holding a lock): what the module
    // kept goes back to the heap.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr && pluginState.unload != nullptr)
        pluginState.unload();
    // The load never fails on this module's account.
    return TRUE;
}
