// PixaloomDemo: opens the scripting guide's example window, which an overlay
// covers and which hangs off the screen's left edge, runs the four commands
// on it through the real plug-in the way a host would, and writes three
// pictures: what the commands see of the window, what the screen shows at
// the same place, and the inspector with the mouse on the covered square.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "commands/conversions.h"
#include "tools/example/example_window.h"
#include "tools/host/pictures/screen_picture.h"
#include "tools/host/pictures/snapshot.h"
#include "tools/host/verbs/call_lines.h"
#include "tools/host/verbs/console.h"
#include "tools/host/verbs/console_verbs.h"
#include "tools/spy/spy_window.h"

namespace {

// Fills the part of a screen copy that lies beyond the screen. The text printed by WritePictures
// calls it grey, so the two have to change together.
constexpr COLORREF kBeyondTheScreen = RGB(128, 128, 128);

// Goes to standard output when asked for and to the error stream after a wrong command line. The
// exit codes listed at its end are those that ReadCommandLine and main return.
const char kUsageText[] =
    "usage: PixaloomDemo [FOLDER]\n"
    "Opens the scripting guide's example window (under an overlay, partly off\n"
    "the screen), calls the four commands on it through Pixaloom.dll beside this\n"
    "program, and writes three pictures into FOLDER (the current folder unless\n"
    "given): window.png, what the commands see; screen.png, what the screen\n"
    "shows there; PixaloomSpy.png, the inspector with the mouse on the window.\n"
    "  -h, --help, /?   this text\n"
    "Exit codes: 0 done, 1 a call or a picture failed, 2 usage, 3 plug-in missing.\n";

// The pictures' folder into *folder, or the exit code when the command line
// asks for the usage or is wrong.
bool ReadCommandLine(int argc, char** argv, std::string* folder, int* code) {
    // Empty without an argument, so the comparisons below need no check of argc.
    const std::string first = argc > 1 ? argv[1] : "";
    // Tested before the number of arguments, so "-h" followed by anything else still prints the
    // usage and ends with 0.
    if (first == "-h" || first == "--help" || first == "/?") {
        std::cout << kUsageText;
        *code = 0;
        return false;
    }
    // A lone "-" is taken as a folder name because of the size test. A folder whose name begins
    // with "-" has to be given as "./-name".
    if (argc > 2 || (first.size() > 1 && first[0] == '-')) {
        std::cerr << "PixaloomDemo: "
                  << (argc > 2 ? "one FOLDER at most" : "unknown option " + first) << "\n"
                  << kUsageText;
        *code = 2;
        return false;
    }
    *folder = argc > 1 ? first : ".";
    // *code is set only together with a false result; here it stays as the caller left it.
    return true;
}

struct Example {
    const char* name;
    const char* arguments;  // "<h>" stands for the window's handle
    const char* meaning;
};

// The FindColorEx row in numbers: the nearly blue square is F01818, which differs from FF0000 by
// 15 in blue and by 24 in green and red, all within the 25 that similarity 0.9 allows. The centre
// (119.5, 79.5) lies at that square's edge, so it is nearer than any pure blue pixel.
const Example kExamples[] = {
    {"GetPixelColor", "<h>,125,75", "the nearly blue square under the cover (colours are BBGGRR)"},
    {"GetPixelColor", "<h>,15,135", "the red square, off the screen: red is 0000FF"},
    {"GetPixelColor", "<h>,10,20",
     "the background: blue 10, green 14 (row 20), red 0A (column 10)"},
    {"FindColor", "<h>,0,0,240,160,FF0000",
     "the first pure blue pixel from the top left: the square at the top right"},
    {"FindCenterColor", "<h>,0,0,240,160,FF0000",
     "the pure blue pixel nearest the centre (119.5, 79.5), off the screen"},
    {"FindColorEx", "<h>,0,0,240,160,FF0000,1,0.9",
     "similarity 0.9 (each channel within 25): the nearly blue square is nearer"},
    {"FindColor", "<h>,0,0,240,160,123456", "no such colour: -1|-1"},
    {"FindColor", "0,0,0,10,10,FF0000", "no window 0: False"},
};

// Returns how many calls failed. A failure does not end the loop, so the remaining examples are
// still shown.
int RunExamples(const PluginExports& plugin, const std::string& h) {
    int failures = 0;
    for (const Example& example : kExamples) {
        std::string arguments = example.arguments;
        // Only a marker at the very start is replaced. The last example begins with window 0 and
        // is passed on as it stands.
        if (arguments.compare(0, 3, "<h>") == 0) arguments.replace(0, 3, h);
        std::cout << "  ";
        if (CallAndPrint(plugin, example.name, arguments, "", std::cout, std::cerr) != 0)
            ++failures;
        std::cout << "      " << example.meaning << "\n";
    }
    return failures;
}

// Returns the number of pictures that could not be written.
int WritePictures(HWND window, const std::string& folder) {
    // The whole window with its frame, in screen coordinates. The left edge may be negative, as
    // the window hangs off the screen.
    RECT bounds;
    GetWindowRect(window, &bounds);
    RgbImage shown;
    const bool screenRead = ImageOfBitmap(CopyScreenRect(bounds, kBeyondTheScreen).get(), &shown);
    const std::string windowFile = folder + "/window.png", screenFile = folder + "/screen.png";
    WindowSnapshot shot;
    // Refers to the picture inside shot, which is empty until SnapshotWindow fills it below.
    const RgbImage& seen = shot.image;
    // The chain stops at the first step that fails, so window.png may already be written when the
    // function returns 1.
    const bool written = SnapshotWindow(window, &shot) == CaptureFault::None &&
                         WritePictureFile(windowFile, seen) && screenRead &&
                         WritePictureFile(screenFile, shown);
    if (!written) {
        std::cerr << "cannot write the pictures into " << folder << "\n";
        return 1;
    }
    std::cout << "\nPictures of the window rectangle, " << seen.width << " x " << seen.height
              << " pixels each:\n"
              << "  " << windowFile << "  what the commands see: the whole window (the example\n"
              << "      window paints its frame in one colour when asked for its picture)\n"
              << "  " << screenFile << "  what the screen shows: the cover in the middle;\n"
              << "      grey where the window lies beyond the screen's edge, which no\n"
              << "      copy of the screen can show\n";
    return 0;
}

// The inspector beside the example window, the mouse on the square under
// the overlay; the screen as it shows both. Returns 1 when the picture could
// not be written.
int WriteInspectorPicture(const PluginExports& plugin, HWND window, const std::string& folder) {
    // The inspector gets a thread of its own, so that it can follow the mouse and update its
    // fields while this thread sleeps in the loop below.
    UiThread spyThread;
    HWND spy = nullptr;
    spyThread.Run([&] { spy = CreateSpyWindow(plugin, 200, 260); });
    POINT pointed = {125, 75};
    ClientToScreen(window, &pointed);
    // Moves the real mouse pointer: the inspector reads the place under it, and a mouse moved by
    // hand meanwhile would spoil the readout.
    SetCursorPos(pointed.x, pointed.y);
    // Until the readout at rest there, with its whole-client search.
    char shown[32] = "", search[16] = "";
    // Waits up to 100 times 50 ms, about 5 s, for both fields. If they never get there, the
    // picture is taken all the same. The search text is cut to 15 characters by its buffer, which
    // is enough for the 10 of "FindColor(" compared here.
    for (int tries = 0; tries < 100 && (std::string(shown) != "125,75" ||
                                        std::string(search).compare(0, 10, "FindColor(") != 0);
         ++tries) {
        Sleep(50);
        GetDlgItemTextA(spy, kFieldClientPoint, shown, sizeof(shown));
        GetDlgItemTextA(spy, kFieldFindColorCall, search, sizeof(search));
    }
    RECT both, windowBounds, spyBounds;
    GetWindowRect(window, &windowBounds);
    GetWindowRect(spy, &spyBounds);
    UnionRect(&both, &windowBounds, &spyBounds);
    InflateRect(&both, 8, 8);
    both.left = std::max<LONG>(both.left, 0);  // the part beyond the screen shows nothing
    RgbImage picture;
    const bool read = ImageOfBitmap(CopyScreenRect(both, kBeyondTheScreen).get(), &picture);
    // A window can only be destroyed by the thread that created it, hence the Run. It comes after
    // the screen was copied and before the result is checked, so the inspector closes on failure
    // too.
    spyThread.Run([&] { DestroyWindow(spy); });
    const std::string file = folder + "/PixaloomSpy.png";
    if (!read || !WritePictureFile(file, picture)) {
        std::cerr << "cannot write " << file << "\n";
        return 1;
    }
    std::cout << "  " << file << "  the inspector (PixaloomSpy) with the mouse on client\n"
              << "      (125, 75): the window's own colour beside the overlay's on the screen\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pictures;
    int code = 0;
    if (!ReadCommandLine(argc, argv, &pictures, &code)) return code;
    // Declared outside the block below, so the plug-in stays loaded until the example window's
    // thread and the inspector that uses its exports are gone.
    LoadedPlugin plugin;
    std::string message;
    if (LoadPlugin(DefaultPluginPath().c_str(), &plugin, &message) != LoadStatus::Loaded) {
        std::cerr << message << "\n";
        return 3;
    }
    int failures = 0;
    {
        UiThread ui;
        const ExampleScene scene = CreateExampleScene(ui);
        Sleep(200);  // lets the display show the cover

        RECT bounds;
        GetWindowRect(scene.window, &bounds);
        const POINT offset = ClientOffsetOf(scene.window);
        // GetWindowRect gives the corner of the frame; adding the client offset gives the screen
        // position of client pixel (0, 0). With client.x at -40, for example, the text below names
        // columns 0 to 39 as off the screen.
        const POINT client = {bounds.left + offset.x, bounds.top + offset.y};
        const std::string h = std::to_string(reinterpret_cast<intptr_t>(scene.window));
        std::cout << "Pixaloom demo: " << plugin.exports.getPluginDescription() << "\n"
                  << "Window " << h << " (the scripting guide's example window): client area "
                  << example::kClientWidth << " x " << example::kClientHeight << " at screen ("
                  << client.x << ", " << client.y << "),\n"
                  << "columns 0 to " << -client.x - 1 << " off the screen, covered by overlay "
                  << reinterpret_cast<intptr_t>(scene.cover) << " on client ("
                  << example::kCoverLeft << ", " << example::kCoverTop << ")-("
                  << example::kCoverRight << ", " << example::kCoverBottom << ").\n";
        // Read from the screen, so it is the cover's color. The first example asks the window
        // itself for the same pixel and gets the square beneath.
        std::cout << "The screen shows " << ColorText(ScreenColor(client.x + 125, client.y + 75))
                  << " at client (125, 75): the cover.\n\n";
        // The inspector comes last because it opens a further window and moves the mouse;
        // screen.png is already copied by then and cannot show either.
        failures += RunExamples(plugin.exports, h);
        failures += WritePictures(scene.window, pictures);
        failures += WriteInspectorPicture(plugin.exports, scene.window, pictures);
    }
    return failures == 0 ? 0 : 1;
}
