// The module's entry: the stack protector's guard is seeded as the module is
// mapped, before the C runtime's entry runs and so before any protected
// function can. Built without the stack protector, as the guard changes
// under its functions.
#include "platform/stack_guard.h"
#include "platform/windows_api.h"

extern "C" {

// The C runtime's entry, which starts the runtime and then calls DllMain.
BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved);

// The entry the module is linked with: the guard is seeded once, then the C
// runtime's entry takes every notification.
BOOL WINAPI PixaloomModuleEntry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) SeedStackGuard(instance);
    return DllMainCRTStartup(instance, reason, reserved);
}

}  // extern "C"
