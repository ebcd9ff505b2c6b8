// The load notification.
#include <new>

#include "platform/windows_api.h"
#include "plugin/localization.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        try {
            LocalizeDescriptions(instance);
        } catch (const std::bad_alloc&) {
            // The built-in texts stay.
        }
    }
    // The load never fails on this module's account.
    return TRUE;
}
