// window_process.exe beside the test program: a window of another process.
#pragma once

#include "imaging/win32_owners.h"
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
    OwnedHandle output_;  // our end of its standard output
    OwnedHandle process_;
    OwnedHandle input_;  // our end of its standard input, closed first
    HWND window_ = nullptr;
};
