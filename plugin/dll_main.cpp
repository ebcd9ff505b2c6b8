// The load notification.
#include "platform/windows_api.h"
#include "plugin/localization.h"
#include "plugin/plugin_state.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) LocalizeDescriptions(instance, &pluginState);
    // The load never fails on this module's account.
    return TRUE;
}
