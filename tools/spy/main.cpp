// PixaloomSpy: shows, for the point under the mouse, the window handle,
// client coordinates and colour that a script passes to the plug-in, the
// colour read through the plug-in itself beside the screen's.
#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/win32_owners.h"
#include "tools/example/example_window.h"
#include "tools/host/plugin_host.h"
#include "tools/host/verbs/console.h"
#include "tools/host/verbs/console_options.h"
#include "tools/host/verbs/exit_codes.h"
#include "tools/spy/spy_options.h"
#include "tools/spy/spy_window.h"

namespace {

// Writes `text` (LF line ends, written as CR LF) to the standard stream
// `which` the program was given (a pipe, a file or a console), or, a GUI
// program started from a console without one, to that console.
void WriteToStream(DWORD which, const std::string& text) {
    std::string lines;
    for (const char c : text) lines += c == '\n' ? "\r\n" : std::string(1, c);
    HANDLE stream = GetStdHandle(which);
    OwnedHandle console;
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE ||
        GetFileType(stream) == FILE_TYPE_UNKNOWN) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
        HANDLE opened = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (opened == INVALID_HANDLE_VALUE) return;
        console = OwnedHandle(opened);
        stream = opened;
    }
    DWORD written = 0;
    WriteFile(stream, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i) arguments.emplace_back(__argv[i]);
    return arguments;
}

int Inspect(bool withExample) {
    LoadedPlugin plugin;
    std::string message;
    if (LoadPlugin(DefaultPluginPath().c_str(), &plugin, &message) != LoadStatus::Loaded) {
        message += "\nPixaloomSpy.exe reads colours through Pixaloom.dll in its own folder.";
        MessageBoxA(nullptr, message.c_str(), "Pixaloom inspector", MB_ICONERROR | MB_OK);
        return kPluginMissing;
    }
    // The example window, when asked for, lives on a thread of its own in this
    // process until the inspector ends; the inspector stands clear of it.
    UiThread exampleThread;
    if (withExample) CreateExampleScene(exampleThread);
    HWND window = CreateSpyWindow(plugin.exports, withExample ? 300 : 100, 100);
    MSG msg;
    while (window != nullptr && IsWindow(window) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Its reading thread ends with it, before the plug-in goes.
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
    return window != nullptr ? kOk : 1;  // its window could not be made
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // DLLs loaded by name, by the system's DLLs too, come from the program's
    // and the system's folders only, never from the current folder or the PATH.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    const std::vector<std::string> arguments = Arguments();
    switch (ParseSpyOptions(arguments)) {
        case SpyStart::Usage:
            WriteToStream(STD_OUTPUT_HANDLE, kSpyUsage);
            return kOk;
        case SpyStart::Refused:
            WriteToStream(STD_ERROR_HANDLE, "PixaloomSpy: not its options: " +
                                                Joined(arguments.begin(), arguments.end()) +
                                                "\n\n" + kSpyUsage);
            return kUsage;
        case SpyStart::Example:
            return Inspect(true);
        case SpyStart::Inspect:
            break;
    }
    return Inspect(false);
}
