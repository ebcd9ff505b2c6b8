// The 32-bit Windows build under Wine: the scans against the reference,
// memchr and an SSE2 byte search; the image search, its worst cases, the
// colour count and the checksum against the SSE2 byte search and their
// references; then each command's whole call through the
// real DLL on windows of four sizes against what the platform needs for a
// call that paints the whole window, and what a call asks of a window
// besides its painting (whether it answers, the screen's depth, whether its
// picture is black), measured side by side in the same run; prints the
// ratios, and the calls' milliseconds beside them. The windows are of two
// kinds, blitted and GDI-drawn, and a call on a part is measured against
// that part painted alone too. Needs a screen large enough for a 7680x4320
// popup (make bench starts one).
#include <cstdio>
#include <string>

#include "bench/area_inputs.h"
#include "bench/beside_the_program.h"
#include "bench/gdi_drawn_window.h"
#include "bench/interleaved_timing.h"
#include "bench/scan_inputs.h"
#include "bench/section_floor.h"
#include "commands/conversions.h"
#include "imaging/color_scan.h"
#include "imaging/window_checks.h"
#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"
#include "tools/host/plugin_host.h"

namespace {

struct Size {
    int32_t width;
    int32_t height;
};
const Size kSizes[] = {{640, 480}, {1920, 1080}, {3840, 2160}, {7680, 4320}};
// The sizes whose cost per pixel is compared.
constexpr size_t kSmall = 1, kLarge = 3;

// Each case's jobs in rounds of their own.
void PrintCaseTable(const std::string& title, const std::vector<ScanCase>& cases) {
    std::vector<RatioRow> rows;
    for (const ScanCase& c : cases) {
        std::vector<std::function<void()>> jobs = {c.scan};
        for (const Measure& m : c.against) jobs.push_back(m.job);
        const std::vector<double> seconds = MedianSeconds(jobs, 15);
        rows.push_back(RatioRowOf(c, seconds[0], {seconds.begin() + 1, seconds.end()}));
    }
    PrintRatioTable(title, HeadingsOf(cases.front()), rows);
}

void PrintScanTable() {
    const std::vector<ScanInput> inputs = MakeScanInputs();
    PrintCaseTable("Scans, 32-bit Windows build under Wine",
                   MakeScanCases(inputs, [](const ScanInput&) { return std::vector<Measure>{}; }));
}

// The image search, its worst cases, the colour count and the checksum.
void PrintAreaTables() {
    const AreaPictures pictures = MakeAreaPictures();
    const std::vector<ImageSearchInput> searches = MakeImageSearchInputs(pictures);
    PrintCaseTable("Image search, 32-bit Windows build under Wine",
                   MakeImageSearchCases(
                       searches, [](const ImageSearchInput&) { return std::vector<Measure>{}; }));
    PrintCaseTable("Image search against the reference, 32-bit Windows build under Wine",
                   MakeReferenceSearchCases(MakeReferenceSearchInputs(pictures)));
    PrintCaseTable("Image search, worst cases, 32-bit Windows build under Wine",
                   MakeWorstImageSearchCases(pictures));
    PrintCaseTable("CountColor, 32-bit Windows build under Wine", MakeCountCases(pictures));
    PrintCaseTable("GetAreaChecksum's CRC, 32-bit Windows build under Wine",
                   MakeChecksumCases(pictures));
}

// The floor of a call that converts: the window painted into a new
// compatible bitmap, and one GetDIBits of all of it to 24 bits into a new
// movable, zeroed block.
void ConvertedFloor(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    const int32_t width = bounds.right - bounds.left;
    const int32_t height = bounds.bottom - bounds.top;
    HDC windowDc = GetWindowDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    HBITMAP picture = CreateCompatibleBitmap(windowDc, width, height);
    HGDIOBJ displaced = SelectObject(memoryDc, picture);
    PrintWindow(window, memoryDc, 0);
    SelectObject(memoryDc, displaced);
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);

    const size_t size = static_cast<size_t>((width * 3 + 3) & ~3) * height;
    HGLOBAL block = GlobalAlloc(GHND, size);
    void* memory = GlobalLock(block);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, picture, 0, static_cast<UINT>(height), memory,
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    GlobalUnlock(block);
    GlobalFree(block);
    DeleteObject(picture);
}

// The two ways windows paint: the painted windows' one blit of a picture
// they keep, which GDI clips to the part asked for, and many small GDI calls
// that run in full whatever the part.
struct WindowKind {
    const char* name;
    HWND (*create)(Size size);
    int32_t (*colorAt)(int32_t x, int32_t y);
};
const WindowKind kKinds[] = {
    {"blitted",
     [](Size size) {
         return CreatePaintedWindow({0, 0, size.width, size.height, -1, false});
     },
     PatternColor},
    {"GDI-drawn", [](Size size) { return CreateGdiDrawnWindow(size.width, size.height); },
     GdiCellColor},
};
constexpr size_t kBlitted = 0;

// The parts a call reads: the whole window, 100 x 100 pixels at its
// centre, or its centre pixel.
enum Part : size_t { kWhole, kSquare, kPixel, kParts };

RECT PartOf(Size size, Part part) {
    const LONG x = size.width / 2, y = size.height / 2;
    switch (part) {
        case kSquare:
            return {x - 50, y - 50, x + 50, y + 50};
        case kPixel:
            return {x, y, x + 1, y + 1};
        default:
            return {0, 0, size.width, size.height};
    }
}

struct CommandCall {
    const char* name;
    const char* what;
    Part part;
    std::string shown;  // the arguments after the handle
    std::string arguments;
    std::string expected;
};

// The calls measured on one window: the find calls on the whole window and
// on 100 x 100 pixels at its centre, for a colour the window lacks (E020E0 is
// no colour of either kind, nor within 25 of one), so that every pixel is
// looked at; and one pixel read. The small calls have the window paint only
// the part they read.
std::vector<CommandCall> CallsOn(HWND window, Size size, const WindowKind& kind) {
    const std::string h = std::to_string(reinterpret_cast<intptr_t>(window));
    auto rectangle = [size](Part part) {
        const RECT r = PartOf(size, part);
        return "," + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    };
    const std::string all = rectangle(kWhole), small = rectangle(kSquare);
    const std::string color = ColorText(kind.colorAt(size.width / 2, size.height / 2));
    const std::string pixel =
        "," + std::to_string(size.width / 2) + "," + std::to_string(size.height / 2);
    std::vector<CommandCall> calls = {
        {"FindColor", "whole window", kWhole, all + ",E020E0", "", "-1|-1"},
        {"FindCenterColor", "whole window", kWhole, all + ",E020E0", "", "-1|-1"},
        {"FindColorEx", "whole window, 0.9, top left", kWhole, all + ",E020E0,0,0.9", "", "-1|-1"},
        {"FindColorEx", "whole window, 0.9, centre", kWhole, all + ",E020E0,1,0.9", "", "-1|-1"},
        {"FindColor", "100x100", kSquare, small + ",E020E0", "", "-1|-1"},
        {"FindCenterColor", "100x100", kSquare, small + ",E020E0", "", "-1|-1"},
        {"FindColorEx", "100x100, 0.9, top left", kSquare, small + ",E020E0,0,0.9", "", "-1|-1"},
        {"GetPixelColor", "centre pixel", kPixel, pixel, "", color},
    };
    for (CommandCall& call : calls) call.arguments = h + call.shown;
    return calls;
}

// What every call asks besides its painting: the screen's depth, which
// decides the pixel path, of the memory context the call paints through.
void DepthQuery() {
    HDC memoryDc = CreateCompatibleDC(nullptr);
    GetDeviceCaps(memoryDc, BITSPIXEL);
    GetDeviceCaps(memoryDc, PLANES);
    DeleteDC(memoryDc);
}

// The jobs of each window, in this order, then its calls: the floors of
// each part first.
enum WindowJob : size_t {
    kConvertingFloor = kParts,
    kAnswerCheck,
    kDepthQuery,
    kFloorAndBlackTest,
    kCalls
};
// The sizes that also get a blitted window black all over (the larger ones
// would not fit twice in a 32-bit process).
constexpr size_t kBlackSizes = 2;

std::string SizeText(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

int PrintCommandTables() {
    LoadedPlugin plugin;
    std::string error;
    if (LoadPlugin(BesideTheProgram("Pixaloom.dll").c_str(), &plugin, &error) !=
        LoadStatus::Loaded) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    UiThread ui;
    std::vector<std::function<void()>> jobs;
    std::vector<std::vector<CommandCall>> calls;  // [size * kinds + kind]
    std::vector<std::string> blackArguments;
    for (const Size& size : kSizes) {
        for (const WindowKind& kind : kKinds) {
            // Bare popups: Wine keeps framed windows within the screen's
            // size, and a popup's window rectangle is its client area.
            HWND window = nullptr;
            ui.Run([&] { window = kind.create(size); });
            RECT bounds;
            GetWindowRect(window, &bounds);
            if (bounds.right - bounds.left != size.width ||
                bounds.bottom - bounds.top != size.height) {
                std::fprintf(stderr, "the %s test window is not %s\n", kind.name,
                             SizeText(size).c_str());
                return 1;
            }
            for (size_t p = 0; p < kParts; ++p) {
                const RECT part = PartOf(size, static_cast<Part>(p));
                jobs.push_back([window, part] { SectionFloor(window, part, false); });
            }
            const RECT whole = PartOf(size, kWhole);
            jobs.push_back([window] { ConvertedFloor(window); });
            jobs.push_back([window] { WindowAnswers(window); });
            jobs.push_back([] { DepthQuery(); });
            jobs.push_back([window, whole] { SectionFloor(window, whole, true); });
            calls.push_back(CallsOn(window, size, kind));
            for (const CommandCall& call : calls.back()) {
                const HostCommand* command = FindCommand(plugin.exports, call.name);
                const std::string text = CallHandler(command->handler, call.arguments.c_str()).text;
                if (text != call.expected) {
                    std::fprintf(stderr, "%s(%s) on the %s window gave %s, not %s\n", call.name,
                                 call.arguments.c_str(), kind.name, text.c_str(),
                                 call.expected.c_str());
                    return 1;
                }
                const char* arguments = call.arguments.c_str();
                jobs.push_back([command, arguments] { CallHandler(command->handler, arguments); });
            }
        }
    }
    // Last, on windows black all over of the smaller sizes, the first of
    // the calls on the whole window (FindColor) and the last (GetPixelColor).
    const size_t firstBlack = jobs.size();
    const std::vector<CommandCall>& firstCalls = calls.front();
    const CommandCall* blackCalls[] = {&firstCalls.front(), &firstCalls.back()};
    for (size_t s = 0; s < kBlackSizes; ++s) {
        HWND black = nullptr;
        ui.Run([&] {
            black = CreatePaintedWindow({0, 0, kSizes[s].width, kSizes[s].height, 0x000000, false});
        });
        const std::string h = std::to_string(reinterpret_cast<intptr_t>(black));
        const std::string all =
            "," + std::to_string(kSizes[s].width) + "," + std::to_string(kSizes[s].height);
        blackArguments.push_back(h + ",0,0" + all + ",E020E0");
        blackArguments.push_back(h + "," + std::to_string(kSizes[s].width / 2) + "," +
                                 std::to_string(kSizes[s].height / 2));
    }
    for (size_t b = 0; b < blackArguments.size(); ++b) {
        const CommandCall& call = *blackCalls[b % 2];
        const HostCommand* command = FindCommand(plugin.exports, call.name);
        const char* a = blackArguments[b].c_str();
        const std::string expected = b % 2 == 0 ? "-1|-1" : "000000";
        if (CallHandler(command->handler, a).text != expected) {
            std::fprintf(stderr, "%s(%s) is not %s\n", call.name, a, expected.c_str());
            return 1;
        }
        jobs.push_back([command, a] { CallHandler(command->handler, a); });
    }
    // Whole calls take milliseconds and vary more: more rounds than the
    // scans, and each ratio taken within a round, of times measured moments
    // apart, before the median over the rounds.
    const RoundTimes times = TimeRounds(jobs, 61, 0.03);
    auto ratio = [&](size_t a, size_t b) {
        return MedianOf(times, [a, b](const std::vector<double>& t) { return t[a] / t[b]; });
    };
    // Beside the ratios, each job's typical time on the machine of the run.
    auto ms = [&](size_t job) {
        return 1000 * MedianOf(times, [job](const std::vector<double>& t) { return t[job]; });
    };

    const size_t perWindow = kCalls + calls[0].size();
    const size_t perSize = perWindow * std::size(kKinds);
    std::vector<RatioRow> rows;
    std::vector<RatioRow> checkRows;
    for (size_t s = 0; s < std::size(kSizes); ++s) {
        for (size_t k = 0; k < std::size(kKinds); ++k) {
            const size_t first = s * perSize + k * perWindow;
            const std::string window = SizeText(kSizes[s]) + " " + kKinds[k].name;
            const std::vector<CommandCall>& on = calls[s * std::size(kKinds) + k];
            for (size_t c = 0; c < on.size(); ++c) {
                const size_t call = first + kCalls + c;
                rows.push_back({window + " " + on[c].name + " h" + on[c].shown,
                                {ratio(call, first + kWhole), ratio(call, first + on[c].part),
                                 ratio(call, first + kConvertingFloor),
                                 ratio(first + kAnswerCheck, call), ms(call)}});
            }
            for (const Part p : {kSquare, kPixel}) {
                const RECT r = PartOf(kSizes[s], p);
                checkRows.push_back({window + " " + SizeText({r.right - r.left, r.bottom - r.top}) +
                                         " painted alone / section floor",
                                     {ratio(first + p, first + kWhole), ms(first + p)}});
            }
            checkRows.push_back({window + " section floor and black test / section floor",
                                 {ratio(first + kFloorAndBlackTest, first + kWhole),
                                  ms(first + kFloorAndBlackTest)}});
            checkRows.push_back(
                {window + " WM_NULL check / section floor",
                 {ratio(first + kAnswerCheck, first + kWhole), ms(first + kAnswerCheck)}});
            checkRows.push_back(
                {window + " depth query / section floor",
                 {ratio(first + kDepthQuery, first + kWhole), ms(first + kDepthQuery)}});
            if (k == kBlitted && s < kBlackSizes) {
                // The whole window's FindColor is the calls' first, the pixel
                // read their last.
                const size_t withContent[] = {first + kCalls, first + kCalls + on.size() - 1};
                for (size_t b = 0; b < 2; ++b) {
                    const size_t black = firstBlack + 2 * s + b;
                    checkRows.push_back({window + " " + blackCalls[b]->name + " " +
                                             blackCalls[b]->what +
                                             ", window black all over / with content",
                                         {ratio(black, withContent[b]), ms(black)}});
                }
            }
        }
    }
    const std::string machine = "ms a call, this run's machine";
    PrintRatioTable("Commands through Pixaloom.dll, 32-bit under Wine",
                    {"call / section floor", "call / its part painted alone",
                     "call / converting floor", "WM_NULL check / call", machine},
                    rows);
    PrintRatioTable("Looks at the picture beyond the painting, 32-bit under Wine",
                    {"ratio", "ms, this run's machine"}, checkRows);

    // Seconds per pixel on the large window over those on the small one.
    const double pixelRatio = (1.0 * kSizes[kLarge].width * kSizes[kLarge].height) /
                              (1.0 * kSizes[kSmall].width * kSizes[kSmall].height);
    std::vector<RatioRow> growthRows;
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        auto growth = [&](size_t job) {
            return ratio(kLarge * perSize + k * perWindow + job,
                         kSmall * perSize + k * perWindow + job) /
                   pixelRatio;
        };
        const std::string kind = std::string(kKinds[k].name) + " ";
        growthRows.push_back({kind + "section floor", {growth(kWhole)}});
        growthRows.push_back({kind + "converting floor", {growth(kConvertingFloor)}});
        const std::vector<CommandCall>& on = calls[kLarge * std::size(kKinds) + k];
        for (size_t c = 0; c < on.size(); ++c) {
            // The calls on a part paint as much whatever the window's size.
            if (on[c].part != kWhole) continue;
            growthRows.push_back({kind + on[c].name + ", " + on[c].what, {growth(kCalls + c)}});
        }
    }
    PrintRatioTable("Cost per pixel, 7680x4320 against 1920x1080", {"7680x4320 / 1920x1080"},
                    growthRows);
    return 0;
}

}  // namespace

int main() {
    PrintScanTable();
    PrintAreaTables();
    return PrintCommandTables();
}
