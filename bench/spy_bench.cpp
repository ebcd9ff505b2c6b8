// The inspector (PixaloomSpy's window, on a UI thread of its own) over
// windows of 3840x2160 and 7680x4320, in this process so that they paint
// for the plug-in: readouts a second while the pointer moves over the window,
// the share of a core the process takes (from its own times: the
// inspector's threads, the window's painting and this program's own
// polling) while the pointer moves and while it rests, and how long the
// inspector's window takes to answer a message meanwhile; each beside what
// the inspector aims at (kAim...) as a ratio, 1 or more where it holds.
// Needs a screen large enough for a 7680x4320 popup (make bench starts one).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"
#include "tools/host/plugin_host.h"
#include "tools/spy/spy_reader.h"
#include "tools/spy/spy_window.h"

namespace {

struct Size {
    int32_t width;
    int32_t height;
};
const Size kSizes[] = {{3840, 2160}, {7680, 4320}};
// Beside the largest window, where the pointer never passes over it.
constexpr int kSpyLeft = 7720, kSpyTop = 40;
constexpr DWORD kMovingMs = 5000;
// At rest: three quiet intervals, from a second after the readout that the
// pointer's rest brings (with its whole-client search), when the readouts
// of the moving pointer are over.
constexpr DWORD kSettleMs = kRestMs + 1000;
constexpr DWORD kRestingMs = 3 * kQuietMs;
constexpr DWORD kStepMs = 15;  // the pointer's steps, and the messages sent to the inspector
constexpr double kAimReadoutsPerSecond = 8, kAimRestingShare = 0.25, kAimAnswerMs = 50;

double ProcessSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

struct Phase {
    double readoutsPerSecond;
    double coreShare;
    double slowestAnswerMs;
    double medianAnswerMs;
};

// For `ms`, with the pointer moved a step along the window's diagonal every
// kStepMs when `moving`: readouts shown, the process's times, and WM_NULL
// sent to the inspector each step.
Phase Measure(HWND spy, Size size, bool moving, DWORD ms) {
    std::vector<double> answers;
    const LRESULT before = SendMessageA(spy, kSpyReadoutsShown, 0, 0);
    const double cpuBefore = ProcessSeconds();
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    auto elapsedMs = [&] {
        QueryPerformanceCounter(&now);
        return 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
    };
    for (int step = 0; elapsedMs() < ms; ++step) {
        if (moving) {
            const int at = 100 + (step * 37) % (std::min(size.width, size.height) - 200);
            SetCursorPos(at, at);
        }
        LARGE_INTEGER sent, answered;
        QueryPerformanceCounter(&sent);
        DWORD_PTR result = 0;
        SendMessageTimeoutA(spy, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
        QueryPerformanceCounter(&answered);
        answers.push_back(1000.0 * (answered.QuadPart - sent.QuadPart) / frequency.QuadPart);
        Sleep(kStepMs);
    }
    const double seconds = elapsedMs() / 1000.0;
    const LRESULT after = SendMessageA(spy, kSpyReadoutsShown, 0, 0);
    std::sort(answers.begin(), answers.end());
    return {(after - before) / seconds, (ProcessSeconds() - cpuBefore) / seconds, answers.back(),
            answers[answers.size() / 2]};
}

}  // namespace

int main() {
    LoadedPlugin plugin;
    std::string error;
    if (LoadPlugin("Pixaloom.dll", &plugin, &error) != LoadStatus::Loaded) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<RatioRow> rows;
    for (const Size& size : kSizes) {
        UiThread ui, spyThread;
        // A bare popup: Wine keeps framed windows within the screen's size.
        HWND window = nullptr, spy = nullptr;
        ui.Run([&] { window = CreatePaintedWindow({0, 0, size.width, size.height, -1, false}); });
        spyThread.Run([&] { spy = CreateSpyWindow(plugin.exports, kSpyLeft, kSpyTop); });
        if (window == nullptr || spy == nullptr) {
            std::fprintf(stderr, "no %dx%d window or no inspector\n", size.width, size.height);
            return 1;
        }
        const Phase moving = Measure(spy, size, true, kMovingMs);
        Sleep(kSettleMs);
        const Phase resting = Measure(spy, size, false, kRestingMs);
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        rows.push_back({name + ", pointer moving",
                        {moving.readoutsPerSecond, moving.readoutsPerSecond / kAimReadoutsPerSecond,
                         moving.coreShare, 0.0, moving.medianAnswerMs, moving.slowestAnswerMs,
                         kAimAnswerMs / moving.slowestAnswerMs}});
        rows.push_back({name + ", pointer resting",
                        {resting.readoutsPerSecond, 0.0, resting.coreShare,
                         kAimRestingShare / resting.coreShare, resting.medianAnswerMs,
                         resting.slowestAnswerMs, kAimAnswerMs / resting.slowestAnswerMs}});
        spyThread.Run([&] { DestroyWindow(spy); });
    }
    PrintRatioTable(
        "The inspector over big windows, 32-bit under Wine (aims: 8 readouts a second "
        "moving, 0.25 of a core resting, answers within 50 ms; 0.00: no aim)",
        {"readouts a second", "/ aim", "share of a core", "aim /", "median answer, ms",
         "slowest answer, ms", "aim /"},
        rows);
    UnloadPlugin(&plugin);
    return 0;
}
