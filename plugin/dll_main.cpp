// The load notification.
#include <new>

#include "imaging/win32.h"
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
