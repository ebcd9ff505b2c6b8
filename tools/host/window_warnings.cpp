/*
 * Finds the window handle in a finished console call and asks the system about that window; the
 * first case that fits decides the warning, and no case gives an empty text.
 */
#include "tools/host/window_warnings.h"

#include <cstdint>

#include "platform/windows_api.h"

bool UnderWine() {
    // Wine's ntdll.dll exports this function and the one of Windows does not.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string WindowWarning(const CalledCommand& command, const std::string& arguments,
                          const std::string& answer, bool* toldOfOtherProcess) {
    uint32_t handle = 0;
    if (!CalledWindow(command, arguments, &handle)) return "";
    const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    if (!IsWindow(window)) return NoWindowWarning(command.name, handle);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The flag is set just before the text is returned, so one flag gives this warning once, while
    // NoWindowWarning above ignores it.
    if (answer != "False" || *toldOfOtherProcess || process == GetCurrentProcessId() ||
        !UnderWine())
        return "";
    *toldOfOtherProcess = true;
    return command.name + ": window " + std::to_string(handle) +
           " belongs to another process, and under Wine such a window paints nothing into its "
           "picture: the commands answer False for it (PixaloomConsole example opens a window "
           "in the console's own process to try calls on)";
}
