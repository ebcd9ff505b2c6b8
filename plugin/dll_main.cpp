// The load notification.
#include "imaging/win32.h"

BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) {
    // The load never fails on this module's account.
    return TRUE;
}
