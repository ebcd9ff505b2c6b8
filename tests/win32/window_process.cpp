// A window in a process of its own, for the tests of windows of other
// processes: opens a pattern window, writes its handle in decimal and a line
// break to standard output, and keeps the window until standard input ends.
#include <cstdint>
#include <cstdio>

#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"

int main() {
    UiThread ui;
    HWND window = nullptr;
    ui.Run([&] { window = CreatePaintedWindow({500, 400, 200, 150}); });
    std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
    std::fflush(stdout);
    char buffer[64];
    DWORD read = 0;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(input, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    }
    return window == nullptr ? 1 : 0;
}
