// pixaloom_bench_window WIDTH HEIGHT: a bare pattern popup of that client
// size at the screen's corner, titled kOtherProcessTitle, until it is closed.
// Under Wine the plug-in's pictures of it, from another process, come out
// unpainted.
#include <cstdint>
#include <cstdlib>

#include "bench/other_process_window.h"
#include "tools/example/painted_window.h"

namespace {

WNDPROC painted = nullptr;

LRESULT CALLBACK AnswerCpu(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kOtherProcessCpuMs)
        return CallWindowProcA(painted, window, message, wParam, lParam);
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& t) {
        return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<LRESULT>((ticks(kernel) + ticks(user)) / 10000);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    HWND window = CreatePaintedWindow({0, 0, std::atoi(argv[1]), std::atoi(argv[2]), -1, false});
    if (window == nullptr) return 1;
    painted = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnswerCpu)));
    // Found by its title once it answers.
    SetWindowTextA(window, kOtherProcessTitle);
    MSG message;
    while (IsWindow(window) && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
