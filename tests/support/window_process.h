// window_process.exe beside the test program: a window of another process.
#pragma once

#include "platform/windows_api.h"

class WindowProcess {
public:
    // Starts the program and reads its window's handle; window() is null
    // when that failed.
    WindowProcess();
    // Ends its input, so that it closes its window and ends, and waits for it.
    ~WindowProcess();
    WindowProcess(const WindowProcess&) = delete;
    WindowProcess& operator=(const WindowProcess&) = delete;

    HWND window() const { return window_; }

private:
    HANDLE process_ = nullptr;
    HANDLE input_ = nullptr;   // our end of its standard input
    HANDLE output_ = nullptr;  // our end of its standard output
    HWND window_ = nullptr;
};
