// Windows that paint a known picture of themselves, on a UI thread of their
// own in the process that shows them (under Wine, PrintWindow paints nothing
// for a window of another process): the tests' fixtures and the guide's
// example window. They answer WM_PRINT as Windows does: the frame first,
// then the client area at its offset inside the window.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

#include "platform/windows_api.h"

// Colours are 0xBBGGRR, the way the commands write them.
constexpr int32_t kFrameColor = 0xC08040;  // the whole non-client area
constexpr int32_t kCoverColor = 0xE020E0;  // solid windows laid over others

// The client picture of a pattern window: red = x mod 256, green = y mod 256,
// blue 0x10 to 0x4F from the high bits, so every pixel of a window up to
// 2048 x 2048 is unique and none equals the frame or cover colour.
int32_t PatternColor(int32_t x, int32_t y);

struct FixtureWindowSpec {
    int32_t left = 100;
    int32_t top = 100;
    int32_t clientWidth = 300;
    int32_t clientHeight = 200;
    int32_t solidColor = -1;  // -1: the pattern; otherwise this colour all over
    bool framed = true;       // caption and sizing frame, or a bare popup
    bool topmost = false;
    bool vanishesWhenPrinted = false;  // destroys itself when asked to paint
    // Shown on the screen but passed through by the mouse, as overlays are:
    // the window under the pointer is the one below it.
    bool clickThrough = false;
};

class FixtureThread {
public:
    FixtureThread();
    ~FixtureThread();
    FixtureThread(const FixtureThread&) = delete;
    FixtureThread& operator=(const FixtureThread&) = delete;

    // Created, shown and painted; owned by the UI thread until Destroy or the
    // end of the fixture.
    HWND Create(const FixtureWindowSpec& wanted);
    void Destroy(HWND window);
    // Changes one client pixel of a window's picture.
    void SetClientPixel(HWND window, int32_t x, int32_t y, int32_t color);
    // Runs `work` on the UI thread and waits for it.
    void Run(const std::function<void()>& work);

private:
    void Loop(HANDLE ready);

    std::thread thread_;
    HWND control_ = nullptr;  // message-only window that runs posted work
};

// The screen's colour at a screen point, 0xBBGGRR.
int32_t ScreenColor(int32_t x, int32_t y);

// The client origin's offset within the window rectangle.
POINT ClientOffsetOf(HWND window);
