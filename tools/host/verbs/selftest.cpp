/*
 * Checks the plug-in against the screen: it opens test windows one at a time, calls the plug-in's
 * handlers on sample points, and compares the answers, as text, with what the screen shows there.
 * RunSelftest drives the loop, and for a sample PrintRow asks OnScreen whether the point is
 * uncovered, has ReadSample make the call, prints the row and adds to the shared Tally. The final
 * sentence and the exit code come from that tally. Windows are created and destroyed on the UI
 * thread, while the plug-in is called from the thread running the selftest. Image samples share
 * one temporary file, rewritten for each and deleted at the end.
 */
#include "tools/host/verbs/selftest.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "commands/conversions.h"
#include "commands/image/pixaloom_image_commands.h"
#include "commands/pixaloom_commands.h"
#include "imaging/pixel_buffer.h"
#include "imaging/win32_owners.h"
#include "imaging/window_dpi.h"
#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"
#include "tools/host/pictures/picture_file.h"
#include "tools/host/pictures/screen_picture.h"
#include "tools/host/scripts/system_warnings.h"
#include "tools/host/verbs/console_numbers.h"
#include "tools/host/verbs/exit_codes.h"
#include "tools/host/verbs/selftest_windows.h"

using namespace selftest;

namespace {

// The template FindImage searches for: the screen's pixels across a band's
// edge, found in a strip as high as itself, so at one place alone.
constexpr int kTemplateSide = 12, kStripHalfWidth = 30;

// A printed row adds to exactly one of these. The first three make up the points compared.
struct Tally {
    int matched = 0, wineGaps = 0, differed = 0, uncompared = 0;
};

// The sample point on the screen, in the screen's own pixels, and whether
// the screen shows the sampled window there, or one of its children.
bool OnScreen(const Sample& s, POINT* screen) {
    // Must stand before the calls below: to a thread with less DPI awareness, Windows can give
    // scaled coordinates, which would miss the pixel on a scaled display.
    const ScopedDpiAwareness dpi(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    *screen = s.client;
    const bool mapped = ClientToScreen(s.window, screen) != FALSE;
    // When the mapping fails this stays null, which is no child of the window, so the point counts
    // as not shown.
    HWND shown = mapped ? WindowFromPoint(*screen) : nullptr;
    return shown == s.window || IsChild(s.window, shown);
}

// The screen's kTemplateSide square centred on `screen` into a picture file.
bool WriteScreenTemplate(POINT screen, const std::string& path) {
    // Right and bottom are exclusive: around (100, 50) the square runs from 94 to 106 and from 44
    // to 56, which is 12 pixels each way.
    const RECT square = {screen.x - kTemplateSide / 2, screen.y - kTemplateSide / 2,
                         screen.x + kTemplateSide / 2, screen.y + kTemplateSide / 2};
    PixelBuffer shown;
    // The copy's owner is a temporary that lives to the end of the whole expression, so its handle
    // is still valid while the pixels are extracted. Nothing is written when that fails.
    return ExtractPixelBuffer(CopyScreenRect(square, 0).get(), &shown) == CaptureFault::None &&
           WritePictureFile(path, ImageFromSpan(PixelSpanOf(shown)));
}

// The call of a sample, its answer, and what the screen shows in its place.
struct Reading {
    // The answer and seen are compared as plain text, so seen must be put in the very form the
    // command answers in: a colour, or "left|top" for an image.
    std::string call, answer, seen;
};

// Takes the same point twice over: s.client, in client coordinates, goes into the call, and
// screen, its place on the display, gives the expected result. The window must still be showing
// when this runs.
Reading ReadSample(const PluginModules& plugins, const Sample& s, POINT screen,
                   const std::string& templatePath) {
    // Window handles carry 32 significant bits even in a 64-bit process, so the narrowing loses
    // nothing.
    const std::string handle =
        DecimalHandleText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s.window)));
    if (!s.image) {
        const std::string arguments =
            handle + "," + std::to_string(s.client.x) + "," + std::to_string(s.client.y);
        const HostCommand* command = FindCommand(plugins, kGetPixelColorSpec.name);
        return {
            std::string(kGetPixelColorSpec.name) + "(" + arguments + ")",
            command == nullptr ? "(none)" : CallHandler(command->handler, arguments.c_str()).text,
            ColorText(ScreenColor(screen.x, screen.y))};
    }
    // For the client point (40, 30) the template's corner is 34, 24 and the strip is 10,24,70,36.
    // The strip leaves room to slide sideways but not up or down, and the expected answer is
    // "34|24".
    const int left = s.client.x - kTemplateSide / 2, top = s.client.y - kTemplateSide / 2;
    const std::string strip =
        std::to_string(s.client.x - kStripHalfWidth) + "," + std::to_string(top) + "," +
        std::to_string(s.client.x + kStripHalfWidth) + "," + std::to_string(top + kTemplateSide);
    const size_t slash = templatePath.find_last_of('\\');
    // For the printed row, with the file name alone; the handler gets the full path in quotes.
    const std::string shownCall =
        std::string(kFindImageSpec.name) + "(" + handle + "," + strip + "," +
        templatePath.substr(slash == std::string::npos ? 0 : slash + 1) + ")";
    const HostCommand* command = FindCommand(plugins, kFindImageSpec.name);
    // The two texts are unequal, so a template that couldn't be made does not pass as a match.
    if (!WriteScreenTemplate(screen, templatePath)) return {shownCall, "(no file)", "------"};
    const std::string arguments = handle + "," + strip + ",\"" + templatePath + "\"";
    const std::string answer =
        command == nullptr ? "(none)" : CallHandler(command->handler, arguments.c_str()).text;
    return {shownCall, answer, std::to_string(left) + "|" + std::to_string(top)};
}

// Returns without a row or a count for an image sample when FindImage is absent. Otherwise the
// call is made even for a covered point, and its answer is printed but not judged.
void PrintRow(const PluginModules& plugins, const Sample& s, bool wine,
              const std::string& templatePath, std::ostream& out, Tally* tally) {
    // Without the image module, no image rows.
    if (s.image && FindCommand(plugins, kFindImageSpec.name) == nullptr) return;
    POINT screen;
    const bool shown = OnScreen(s, &screen);
    const Reading read = ReadSample(plugins, s, screen, templatePath);
    const std::string& answer = read.answer;
    const std::string& seen = read.seen;
    std::string verdict;
    // Comes before the comparison, since a covered point shows another window's pixels and even
    // equal texts would prove nothing.
    if (!shown) {
        verdict = "not compared: another window is shown there";
        ++tally->uncompared;
    } else if (answer == seen) {
        verdict = "match";
        ++tally->matched;
    } else if (wine && s.gap != WineGap::None) {
        // A known gap excuses a difference under Wine alone; on Windows the same sample counts as
        // differing.
        verdict = std::string("differs, as Wine does: ") + GapText(s.gap);
        ++tally->wineGaps;
    } else {
        verdict = "differs";
        ++tally->differed;
    }
    // A long call is cut at 199 characters. The verdict is written separately, so it is not cut
    // with it.
    char line[200];
    std::snprintf(line, sizeof(line), "  %-36s %s = %-7s screen %s  ", s.what, read.call.c_str(),
                  answer.c_str(), shown ? seen.c_str() : "------");
    out << line << verdict << "\n";
}

// A file of the selftest's own in the temporary folder, made new under a name
// no file had (PixaloomSelftest-PROCESS-N.bmp), so that a user's file is
// never written over, and removed when the owner goes.
class TemplateFile {
public:
    TemplateFile() {
        char temp[MAX_PATH + 1];
        const DWORD length = GetTempPathA(sizeof(temp), temp);
        // On success the length excludes the closing null; if the buffer is too small it is the
        // size needed, and on failure 0. The last two give an empty folder.
        const std::string folder(temp, length < sizeof(temp) ? length : 0);
        const std::string stem =
            folder + "PixaloomSelftest-" + std::to_string(GetCurrentProcessId());
        // Only a name already taken leads on to the next number. Another error ends the search and
        // leaves path_ empty.
        for (int n = 1; n <= 100 && path_.empty(); ++n) {
            const std::string path = stem + "-" + std::to_string(n) + ".bmp";
            // CREATE_NEW tests for the name and makes the file in one step, so no other program
            // can take the name in between.
            HANDLE made = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY, nullptr);
            if (made != INVALID_HANDLE_VALUE) {
                // The handle shares nothing, so it has to close, at the end of this block, before
                // the picture can be written to the path.
                const OwnedHandle file(made);  // made; written by the template's saving
                path_ = path;
            } else if (GetLastError() != ERROR_FILE_EXISTS) {
                break;
            }
        }
    }
    ~TemplateFile() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    // A copy would delete the file while the other object still used it.
    TemplateFile(const TemplateFile&) = delete;
    TemplateFile& operator=(const TemplateFile&) = delete;

    // Empty when no file could be made.
    const std::string& path() const { return path_; }

private:
    // Set only once the file has been made here, so the destructor can't delete one that was there
    // before.
    std::string path_;
};

}  // namespace

int RunSelftest(const PluginModules& plugins, std::ostream& out) {
    const bool wine = UnderWine();
    const TemplateFile templateFile;
    const std::string& templatePath = templateFile.path();
    out << "Pixaloom selftest" << (wine ? " under Wine" : "")
        << ": the plug-in's GetPixelColor beside the screen, window by window, each on top "
           "and uncovered\n";
    if (FindCommand(plugins, kFindImageSpec.name) != nullptr)
        out << "and FindImage of the screen's " << kTemplateSide << " x " << kTemplateSide
            << " pixels around a point, written to " << templatePath << "\n";
    std::vector<Kind (*)()> kinds = {PlainWindow, FramedWindowWithMenu, BorderedEdit,
                                     ListBox,     DialogWithButtons,    LayeredWindow};
    // Outlives the classes, which the UI thread unregisters before it ends.
    const OwnedBrush background(CreateSolidBrush(kBackground));
    UiThread ui;
    ui.Run([&background] { RegisterClasses(background.get()); });
    Tally tally;
    int opened = 0;
    // The window kinds come first, then the awarenesses: with six kinds, k = 6 picks
    // kAwarenesses[0].
    const size_t count = kinds.size() + std::size(kAwarenesses);
    for (size_t k = 0; k < count; ++k) {
        Kind kind;
        // The lambda fills kind by reference and the code below reads it at once, which relies on
        // Run returning only after the lambda has finished.
        ui.Run([&] {
            kind = k < kinds.size() ? kinds[k]() : AwareWindow(kAwarenesses[k - kinds.size()]);
            if (kind.top == nullptr) return;
            // Shows the window without activating it, so the user's keyboard focus stays where it
            // was.
            ShowWindow(kind.top, SW_SHOWNOACTIVATE);
            // Paints the frame, background and children before returning, instead of waiting for
            // the message loop.
            RedrawWindow(kind.top, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        });
        out << "\n" << kind.name << "\n";
        if (kind.top == nullptr) {
            out << (kind.offered ? "  could not be opened\n" : "  not offered by this system\n");
            continue;
        }
        ++opened;
        Sleep(150);  // lets the display show it
        for (const Sample& s : kind.samples) PrintRow(plugins, s, wine, templatePath, out, &tally);
        // DestroyWindow works only on the thread that created the window. It also clears the
        // screen for the next kind.
        ui.Run([&] { DestroyWindow(kind.top); });
    }
    // Follows the last DestroyWindow, because a class can't be unregistered while a window of it
    // exists.
    ui.Run(UnregisterClasses);
    // With 20 matches, 2 Wine gaps and 1 difference this is 23; covered points stay out of it.
    const int compared = tally.matched + tally.wineGaps + tally.differed;
    // One sentence: what was read, then what was left out.
    out << "\nverdict: ";
    int code = kOk;
    if (opened == 0) {
        out << "no window could be opened, so nothing was compared";
        code = kCaptureFailed;
    } else if (tally.differed > 0) {
        // Real differences are judged before Wine's gaps: a single one decides the code, while
        // gaps alone leave it at kOk.
        out << "the plug-in read otherwise than the screen shows at " << tally.differed << " of "
            << compared << " points compared (the rows marked differs)";
        code = kDiffersFromScreen;
    } else if (tally.wineGaps > 0) {
        out << "the plug-in read what the screen shows at " << tally.matched << " of " << compared
            << " points compared, and the other " << tally.wineGaps
            << " differ where Wine is known to draw pictures otherwise";
    } else {
        out << "the plug-in read what the screen shows at all " << compared << " points compared";
    }
    // Covered points are mentioned but don't change the code.
    if (tally.uncompared > 0)
        out << "; " << tally.uncompared << " more were under another window and not compared";
    out << ".\n";
    return code;
}
