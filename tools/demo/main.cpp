// PixaloomDemo: opens a window that another window covers and that hangs off
// the screen's left edge, then runs the four commands on it through the real
// plug-in, the way a host would, and prints each call and its result.
#include <cstdio>
#include <string>

#include "tests/support/fixture_window.h"
#include "tools/host/plugin_host.h"

namespace {

std::string Folder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder(path, length < sizeof(path) ? length : 0);
    folder.resize(folder.find_last_of("\\/") + 1);
    return folder;
}

int Run(const PluginExports& plugin, const char* name, const std::string& arguments,
        const char* meaning) {
    const HostCommand* command = FindCommand(plugin, name);
    if (command == nullptr) return 1;
    const CallOutcome outcome = CallHandler(command->handler, arguments.c_str());
    std::printf("  %s(%s) = %s\n      %s\n", name, arguments.c_str(), outcome.text.c_str(), meaning);
    return 0;
}

}  // namespace

int main() {
    LoadedPlugin plugin;
    std::string message;
    if (LoadPlugin((Folder() + "Pixaloom.dll").c_str(), &plugin, &message) != LoadStatus::Loaded) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 3;
    }
    int failures = 0;
    {
        FixtureThread ui;
        // The window's client area is 320 x 200 and starts off the screen.
        HWND window = ui.Create({-100, 300, 320, 200});
        ui.SetClientPixel(window, 20, 30, 0xFF0000);   // pure blue, off the screen
        ui.SetClientPixel(window, 150, 120, 0xFF0000);  // pure blue, under the cover
        ui.SetClientPixel(window, 170, 90, 0xFF1010);  // nearly pure blue
        RECT bounds;
        GetWindowRect(window, &bounds);
        const POINT offset = ClientOffsetOf(window);
        const POINT client = {bounds.left + offset.x, bounds.top + offset.y};
        HWND cover = ui.Create({client.x + 120, client.y + 60, 150, 100, kCoverColor, false, true});
        Sleep(200);  // lets the display show the cover

        const std::string h = std::to_string(reinterpret_cast<intptr_t>(window));
        std::printf("Pixaloom demo: %s\n", plugin.exports.getPluginDescription());
        std::printf("Window %s: client area 320 x 200 at screen (%ld, %ld), partly off the "
                    "screen,\ncovered by window %ld on client (120, 60)-(270, 160).\n",
                    h.c_str(), client.x, client.y, static_cast<long>(reinterpret_cast<intptr_t>(cover)));
        std::printf("The screen shows %06X at client (150, 120): the cover.\n\n",
                    static_cast<unsigned>(ScreenColor(client.x + 150, client.y + 120)));
        failures += Run(plugin.exports, "GetPixelColor", h + ",150,120",
                        "the window's own pixel under the cover: FF0000 is pure blue (BBGGRR)");
        failures += Run(plugin.exports, "GetPixelColor", h + ",10,10",
                        "an off-screen pixel of the window's picture");
        failures += Run(plugin.exports, "FindColor", h + ",0,0,320,200,FF0000",
                        "the first pure blue pixel from the top left, off the screen");
        failures += Run(plugin.exports, "FindCenterColor", h + ",0,0,320,200,FF0000",
                        "the pure blue pixel nearest the centre (159.5, 99.5), under the cover");
        failures += Run(plugin.exports, "FindColorEx", h + ",0,0,320,200,FF0000,1,0.9",
                        "from the centre with similarity 0.9 (each channel within 25): "
                        "the nearly blue pixel is nearer");
        failures += Run(plugin.exports, "FindColor", h + ",0,0,320,200,00FF00",
                        "no pure green anywhere: -1|-1");
        failures += Run(plugin.exports, "FindColor", "0,0,0,10,10,FF0000",
                        "no such window: False");
    }
    UnloadPlugin(&plugin);
    return failures == 0 ? 0 : 1;
}
