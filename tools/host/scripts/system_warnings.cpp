#include "tools/host/scripts/system_warnings.h"

#include <cstdint>

#include "commands/command_arguments.h"
#include "commands/image/image_file.h"
#include "imaging/image_template.h"
#include "platform/windows_api.h"

bool UnderWine() {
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
    if (answer != "False" || *toldOfOtherProcess || process == GetCurrentProcessId() ||
        !UnderWine())
        return "";
    *toldOfOtherProcess = true;
    return command.name + ": window " + std::to_string(handle) +
           " belongs to another process, and under Wine such a window paints nothing into its "
           "picture: the commands answer False for it (PixaloomConsole example opens a window "
           "in the console's own process to try calls on)";
}

std::string ImageFileWarning(const CalledCommand& command, const std::string& arguments,
                             const std::string& answer) {
    if (answer != "False" || command.spec == nullptr ||
        FieldIndex(*command.spec, FieldKind::ImagePath) < 0)
        return "";
    CommandArguments a;
    ReadArguments(*command.spec, arguments.c_str(), &a);
    if (a.imagePath[0] == '\0') return "";  // said with the arguments
    ImageTemplate image;
    const ImageFileFault fault = ReadImageTemplate(a.imagePath, kNoTransparentColor, &image);
    if (fault == ImageFileFault::None) return "";
    return command.name + ": image file \"" + a.imagePath +
           "\" gives no picture: " + ImageFileFaultText(fault) + ", the answer is False";
}
