// The 32-bit Windows build under Wine: the scans against the reference,
// memchr and an SSE2 byte search; then each command's whole call through the
// real DLL against the platform's own capture of the same window, measured
// side by side in the same run; prints the ratios.
#include <cstdio>
#include <string>

#include "bench/interleaved_timing.h"
#include "bench/scan_inputs.h"
#include "tools/example/fixture_window.h"
#include "tools/host/plugin_host.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

void PrintScanTable() {
    const std::vector<ScanInput> inputs = MakeScanInputs();
    const std::vector<ScanCase> cases =
        MakeScanCases(inputs, [](const ScanInput&) { return std::vector<Measure>{}; });
    std::vector<RatioRow> rows;
    for (const ScanCase& c : cases) {
        std::vector<std::function<void()>> jobs = {c.scan};
        for (const Measure& m : c.against) jobs.push_back(m.job);
        const std::vector<double> seconds = MedianSeconds(jobs, 15);
        rows.push_back(RatioRowOf(c, seconds[0], {seconds.begin() + 1, seconds.end()}));
    }
    PrintRatioTable("Scans, 32-bit Windows build under Wine", HeadingsOf(cases.front()), rows);
}

// The least any command must have the platform do: the window paints itself
// into a new compatible bitmap, and one GetDIBits turns the whole bitmap into
// 24-bit pixels. `pixels` null: into a new movable, zeroed block, the memory a
// call that keeps nothing between calls must take; else into that buffer.
void PlatformFloor(HWND window, std::vector<uint8_t>* pixels) {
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
    HGLOBAL block = pixels ? nullptr : GlobalAlloc(GHND, size);
    void* memory = pixels ? pixels->data() : GlobalLock(block);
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
    if (block) {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    DeleteObject(picture);
}

struct CommandCall {
    const char* name;
    std::string arguments;
    std::string expected;
};

int PrintCommandTable() {
    LoadedPlugin plugin;
    std::string error;
    if (LoadPlugin("Pixaloom.dll", &plugin, &error) != LoadStatus::Loaded) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    FixtureThread ui;
    // A bare popup: Wine keeps framed windows within the screen's size, and
    // a popup's window rectangle is its client area.
    HWND window = ui.Create({0, 0, kWidth, kHeight, -1, false});
    RECT bounds;
    GetWindowRect(window, &bounds);
    if (bounds.right - bounds.left != kWidth || bounds.bottom - bounds.top != kHeight) {
        std::fprintf(stderr, "the test window is not %dx%d\n", kWidth, kHeight);
        return 1;
    }
    const std::string h = std::to_string(reinterpret_cast<intptr_t>(window));
    const std::string all = h + ",0,0," + std::to_string(kWidth) + "," + std::to_string(kHeight);
    char color[16];
    std::snprintf(color, sizeof(color), "%06X", static_cast<unsigned>(PatternColor(960, 540)));
    // E020E0 is no colour of the pattern, nor within 25 of one: every pixel is
    // looked at.
    const CommandCall calls[] = {
        {"FindColor", all + ",E020E0", "-1|-1"},
        {"FindCenterColor", all + ",E020E0", "-1|-1"},
        {"FindColorEx", all + ",E020E0,0,0.9", "-1|-1"},
        {"FindColorEx", all + ",E020E0,1,0.9", "-1|-1"},
        // As the client area of a framed window of that size would be: a
        // region inside the window, cut out of its picture with one copy.
        {"FindColor", h + ",8,31,1912,1076,E020E0", "-1|-1"},
        {"GetPixelColor", h + ",960,540", color},
    };

    std::vector<uint8_t> reused(static_cast<size_t>(kWidth) * 3 * kHeight);
    std::vector<std::function<void()>> jobs = {[window] { PlatformFloor(window, nullptr); },
                                               [window, &reused] { PlatformFloor(window, &reused); }};
    for (const CommandCall& call : calls) {
        const HostCommand* command = FindCommand(plugin.exports, call.name);
        const std::string text = CallHandler(command->handler, call.arguments.c_str()).text;
        if (text != call.expected) {
            std::fprintf(stderr, "%s(%s) gave %s, not %s\n", call.name, call.arguments.c_str(),
                         text.c_str(), call.expected.c_str());
            return 1;
        }
        const char* arguments = call.arguments.c_str();
        jobs.push_back([command, arguments] { CallHandler(command->handler, arguments); });
    }
    // Whole calls take milliseconds and vary more: more rounds than the scans.
    const std::vector<double> seconds = MedianSeconds(jobs, 31, 0.03);

    std::vector<RatioRow> rows;
    for (size_t i = 0; i < std::size(calls); ++i) {
        const std::string args = calls[i].arguments.substr(h.size());
        rows.push_back({std::string(calls[i].name) + " h" + args,
                        {seconds[2 + i] / seconds[0], seconds[2 + i] / seconds[1]}});
    }
    PrintRatioTable("Commands through Pixaloom.dll on a 1920x1080 window, 32-bit under Wine",
                    {"call / floor, new memory", "call / floor, reused buffer"}, rows);
    UnloadPlugin(&plugin);
    return 0;
}

}  // namespace

int main() {
    PrintScanTable();
    return PrintCommandTable();
}
