// The inspector (PixaloomSpy's window, on a UI thread of its own) over
// windows of 3840x2160 and 7680x4320 in this process, which paint for the
// plug-in, and over a 7680x4320 window of another process
// (pixaloom_bench_window), which under Wine gives it no picture: readouts a
// second while the pointer moves over the window; the share of a core the
// inspector adds while the pointer moves and while it rests, the processes'
// times (this one's: the inspector's threads, the window's painting for it
// and this program's own steps; and the other window's process's, which it
// reports) less those of the same steps with the inspector frozen; and how
// long the inspector's window takes to answer a message meanwhile; each
// beside what the inspector aims at (kAim...) as a ratio, 1 or more where it
// holds.
// Needs a screen large enough for a 7680x4320 popup (make bench starts one).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/beside_the_program.h"
#include "bench/other_process_window.h"
#include "bench/ratio_table.h"
#include "tests/support/child_process.h"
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
const Size kOtherProcessSize = {7680, 4320};
// Beside the largest window, where the pointer never passes over it.
constexpr int kSpyLeft = 7720, kSpyTop = 40;
constexpr DWORD kMovingMs = 5000;
// Over a window that gives no picture, long enough for a few of its looks,
// which may come many seconds apart.
constexpr DWORD kNoPictureMovingMs = 40000;
// At rest: three quiet intervals, from a second after the readout that the
// pointer's rest brings (with its whole-client search), when the readouts
// of the moving pointer are over.
constexpr DWORD kSettleMs = kRestMs + 1000;
constexpr DWORD kRestingMs = 3 * kQuietMs;
constexpr DWORD kStepMs = 15;  // the pointer's steps, and the messages sent to the inspector
constexpr double kAimReadoutsPerSecond = 8, kAimRestingShare = 0.25, kAimAnswerMs = 50;
// Moving over a window that gives no picture; over one that gives it, no aim.
constexpr double kAimNoPictureMovingShare = 0.10;
constexpr DWORD kWindowStartMs = 20000;

double ProcessSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// This process's time on the processor, and that of the window's when it
// has one of its own (`other`, which answers kOtherProcessCpuMs).
double CpuSeconds(HWND other) {
    DWORD_PTR ms = 0;
    if (other != nullptr)
        SendMessageTimeoutA(other, kOtherProcessCpuMs, 0, 0, SMTO_NORMAL, 5000, &ms);
    return ProcessSeconds() + ms / 1000.0;
}

struct Phase {
    double readoutsPerSecond;
    double coreShare;
    double slowestAnswerMs;
    double medianAnswerMs;
};

// For `ms`, with the pointer moved a step along the window's diagonal every
// kStepMs when `moving`: readouts shown, the processes' times, and WM_NULL
// sent to the inspector each step.
Phase Measure(HWND spy, Size size, HWND other, bool moving, DWORD ms) {
    std::vector<double> answers;
    const LRESULT before = SendMessageA(spy, kSpyReadoutsShown, 0, 0);
    const double cpuBefore = CpuSeconds(other);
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
    return {(after - before) / seconds, (CpuSeconds(other) - cpuBefore) / seconds, answers.back(),
            answers[answers.size() / 2]};
}

void ToggleFreeze(HWND spy) { SendMessageA(spy, WM_COMMAND, kButtonFreeze, 0); }

// The pointer moving, then resting; each share of a core less that of the
// same phase with the inspector frozen, which reads nothing: what the
// inspector adds to this program's own steps and the window's answers to the
// pointer.
void MeasurePhases(HWND spy, Size size, HWND other, DWORD movingMs, Phase* moving, Phase* resting) {
    ToggleFreeze(spy);
    Sleep(kSettleMs);
    const double movingFrozen = Measure(spy, size, other, true, kMovingMs).coreShare;
    const double restingFrozen = Measure(spy, size, other, false, kRestingMs).coreShare;
    ToggleFreeze(spy);
    *moving = Measure(spy, size, other, true, movingMs);
    Sleep(kSettleMs);
    *resting = Measure(spy, size, other, false, kRestingMs);
    moving->coreShare -= movingFrozen;
    resting->coreShare -= restingFrozen;
}

// The inspector over the window (at the screen's corner, of `size`): the two
// rows named `name`, the pointer moving for `movingMs`.
bool MeasureInspector(const PluginExports& plugin, const std::string& name, Size size, HWND other,
                      DWORD movingMs, double aimMovingShare, std::vector<RatioRow>* rows) {
    UiThread spyThread;
    HWND spy = nullptr;
    spyThread.Run([&] { spy = CreateSpyWindow(plugin, kSpyLeft, kSpyTop); });
    if (spy == nullptr) return false;
    Phase moving, resting;
    MeasurePhases(spy, size, other, movingMs, &moving, &resting);
    spyThread.Run([&] { DestroyWindow(spy); });
    rows->push_back(
        {name + ", pointer moving",
         {moving.readoutsPerSecond, moving.readoutsPerSecond / kAimReadoutsPerSecond,
          moving.coreShare, aimMovingShare > 0 ? aimMovingShare / moving.coreShare : 0.0,
          moving.medianAnswerMs, moving.slowestAnswerMs, kAimAnswerMs / moving.slowestAnswerMs}});
    rows->push_back({name + ", pointer resting",
                     {resting.readoutsPerSecond, 0.0, resting.coreShare,
                      kAimRestingShare / resting.coreShare, resting.medianAnswerMs,
                      resting.slowestAnswerMs, kAimAnswerMs / resting.slowestAnswerMs}});
    return true;
}

std::string SizeName(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The window of pixaloom_bench_window, started beside this program (where
// a program is looked for first), of `size`; measured, then closed.
bool MeasureOverOtherProcess(const PluginExports& plugin, Size size, std::vector<RatioRow>* rows) {
    const OwnedHandle process =
        StartProgram(std::string(kOtherProcessProgram) + " " + std::to_string(size.width) + " " +
                     std::to_string(size.height));
    if (!process) return false;
    HWND window = nullptr;
    for (DWORD waited = 0; window == nullptr && waited < kWindowStartMs; waited += 50) {
        Sleep(50);
        window = FindWindowA(nullptr, kOtherProcessTitle);
    }
    const bool measured =
        window != nullptr &&
        MeasureInspector(plugin, SizeName(size) + " of another process", size, window,
                         kNoPictureMovingMs, kAimNoPictureMovingShare, rows);
    if (window != nullptr) PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 1);
    return measured;
}

}  // namespace

int main() {
    LoadedPlugin plugin;
    std::string error;
    if (LoadPlugin(BesideTheProgram("Pixaloom.dll").c_str(), &plugin, &error) !=
        LoadStatus::Loaded) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<RatioRow> rows;
    for (const Size& size : kSizes) {
        UiThread ui;
        // A bare popup: Wine keeps framed windows within the screen's size.
        HWND window = nullptr;
        ui.Run([&] { window = CreatePaintedWindow({0, 0, size.width, size.height, -1, false}); });
        if (window == nullptr || !MeasureInspector(plugin.exports, SizeName(size), size, nullptr,
                                                   kMovingMs, 0.0, &rows)) {
            std::fprintf(stderr, "no %s window or no inspector\n", SizeName(size).c_str());
            return 1;
        }
    }
    if (!MeasureOverOtherProcess(plugin.exports, kOtherProcessSize, &rows)) {
        std::fprintf(stderr, "no %s window of another process or no inspector\n",
                     SizeName(kOtherProcessSize).c_str());
        return 1;
    }
    PrintRatioTable(
        "The inspector over big windows, 32-bit under Wine (aims: 8 readouts a second "
        "moving, 0.25 of a core resting, 0.10 of a core moving over a window that gives no "
        "picture, answers within 50 ms; 0.00: no aim)",
        {"readouts a second", "/ aim", "share of a core", "aim /", "median answer, ms",
         "slowest answer, ms", "aim /"},
        rows);
    return 0;
}
