// A UI thread of its own for windows that must keep answering while the
// thread that made them waits on them, as a call of the plug-in does: it
// runs work for its owner and takes the messages of the windows made in that
// work. Under Wine, PrintWindow paints nothing for a window of another
// process, so the windows a program reads live in a thread of its own.
#pragma once

#include <functional>
#include <thread>

#include "platform/windows_api.h"

class UiThread {
public:
    UiThread();
    // Every window of the thread goes with it.
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Runs `work` on the UI thread and waits for it.
    void Run(const std::function<void()>& work);

private:
    void Loop(HANDLE ready);

    std::thread thread_;
    HWND control_ = nullptr;  // message-only window that runs the work
};
