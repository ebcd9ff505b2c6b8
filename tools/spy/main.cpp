// PixaloomSpy: shows, for the point under the mouse, the window handle,
// client coordinates and colour that a script passes to the plug-in, the
// colour read through the plug-in itself beside the screen's.
#include <string>

#include "tools/host/console.h"
#include "tools/host/plugin_host.h"
#include "tools/spy/spy_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    LoadedPlugin plugin;
    std::string message;
    if (LoadPlugin(DefaultPluginPath().c_str(), &plugin, &message) != LoadStatus::Loaded) {
        message += "\nPixaloomSpy.exe reads colours through Pixaloom.dll in its own folder.";
        MessageBoxA(nullptr, message.c_str(), "Pixaloom inspector", MB_ICONERROR | MB_OK);
        return 3;
    }
    HWND window = CreateSpyWindow(plugin.exports, 100, 100);
    MSG msg;
    while (window != nullptr && IsWindow(window) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Its reading thread ends with it, before the plug-in goes.
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
    UnloadPlugin(&plugin);
    return window != nullptr ? 0 : 1;
}
