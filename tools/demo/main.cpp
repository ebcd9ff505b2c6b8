// PixaloomDemo: opens the scripting guide's example window, which another
// window covers and which hangs off the screen's left edge, runs the four
// commands on it through the real plug-in the way a host would, and writes
// two pictures: what the commands see of the window, and what the screen
// shows at the same place.
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/example/example_window.h"
#include "tools/demo/screen_picture.h"
#include "tools/host/console.h"
#include "tools/host/console_verbs.h"
#include "tools/host/snapshot.h"

namespace {

constexpr COLORREF kBeyondTheScreen = RGB(128, 128, 128);

struct Example {
    const char* name;
    const char* arguments;  // "<h>" stands for the window's handle
    const char* meaning;
};

const Example kExamples[] = {
    {"GetPixelColor", "<h>,125,75", "the nearly blue square under the cover (colours are BBGGRR)"},
    {"GetPixelColor", "<h>,15,135", "the red square, off the screen: red is 0000FF"},
    {"GetPixelColor", "<h>,10,20", "the background: blue 10, green 14 (row 20), red 0A (column 10)"},
    {"FindColor", "<h>,0,0,240,160,FF0000",
     "the first pure blue pixel from the top left: the square at the top right"},
    {"FindCenterColor", "<h>,0,0,240,160,FF0000",
     "the pure blue pixel nearest the centre (119.5, 79.5), off the screen"},
    {"FindColorEx", "<h>,0,0,240,160,FF0000,1,0.9",
     "similarity 0.9 (each channel within 25): the nearly blue square is nearer"},
    {"FindColor", "<h>,0,0,240,160,123456", "no such colour: -1|-1"},
    {"FindColor", "0,0,0,10,10,FF0000", "no window 0: False"},
};

int RunExamples(const PluginExports& plugin, const std::string& h) {
    int failures = 0;
    for (const Example& example : kExamples) {
        std::string arguments = example.arguments;
        if (arguments.compare(0, 3, "<h>") == 0) arguments.replace(0, 3, h);
        std::cout << "  ";
        if (CallAndPrint(plugin, example.name, arguments, "", std::cout, std::cerr) != 0) ++failures;
        std::cout << "      " << example.meaning << "\n";
    }
    return failures;
}

// Returns the number of pictures that could not be written.
int WritePictures(HWND window, const std::string& folder) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    RgbImage seen, shown;
    HBITMAP screen = CopyScreenRect(bounds, kBeyondTheScreen);
    const bool screenRead = ImageOfBitmap(screen, &shown);
    DeleteObject(screen);
    const std::string windowFile = folder + "/window.png", screenFile = folder + "/screen.png";
    const bool written = SnapshotWindow(window, &seen) && WritePictureFile(windowFile, seen) &&
                         screenRead && WritePictureFile(screenFile, shown);
    if (!written) {
        std::cerr << "cannot write the pictures into " << folder << "\n";
        return 1;
    }
    std::cout << "\nPictures of the window rectangle, " << seen.width << " x " << seen.height
              << " pixels each:\n"
              << "  " << windowFile << "  what the commands see: the whole window (this test\n"
              << "      window paints its frame in one colour when asked for its picture)\n"
              << "  " << screenFile << "  what the screen shows: the cover in the middle;\n"
              << "      grey where the window lies beyond the screen's edge, which no\n"
              << "      copy of the screen can show\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pictures = argc > 1 ? argv[1] : ".";
    LoadedPlugin plugin;
    std::string message;
    if (LoadPlugin(DefaultPluginPath().c_str(), &plugin, &message) != LoadStatus::Loaded) {
        std::cerr << message << "\n";
        return 3;
    }
    int failures = 0;
    {
        FixtureThread ui;
        const ExampleScene scene = CreateExampleScene(ui);
        Sleep(200);  // lets the display show the cover

        RECT bounds;
        GetWindowRect(scene.window, &bounds);
        const POINT offset = ClientOffsetOf(scene.window);
        const POINT client = {bounds.left + offset.x, bounds.top + offset.y};
        const std::string h = std::to_string(reinterpret_cast<intptr_t>(scene.window));
        std::cout << "Pixaloom demo: " << plugin.exports.getPluginDescription() << "\n"
                  << "Window " << h << " (the scripting guide's example window): client area "
                  << example::kClientWidth << " x " << example::kClientHeight
                  << " at screen (" << client.x << ", " << client.y << "),\n"
                  << "columns 0 to " << -client.x - 1 << " off the screen, covered by window "
                  << reinterpret_cast<intptr_t>(scene.cover) << " on client ("
                  << example::kCoverLeft << ", " << example::kCoverTop << ")-("
                  << example::kCoverRight << ", " << example::kCoverBottom << ").\n";
        char seen[16];
        std::snprintf(seen, sizeof(seen), "%06X",
                      static_cast<unsigned>(ScreenColor(client.x + 125, client.y + 75)));
        std::cout << "The screen shows " << seen << " at client (125, 75): the cover.\n\n";
        failures += RunExamples(plugin.exports, h);
        failures += WritePictures(scene.window, pictures);
    }
    UnloadPlugin(&plugin);
    return failures == 0 ? 0 : 1;
}
