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

// What a fixture window paints when asked for its picture (WM_PRINT). On
// the screen (WM_PAINT) it always shows its client picture.
enum class PrintStyle : int32_t {
    Whole,           // the frame, then the client picture at its offset
    Nothing,         // answers without painting anything
    BlackClient,     // the frame and a black client area, as GPU-drawn windows come out
    BlackThenWhole,  // BlackClient and Whole in turn, BlackClient first
    LeftToSystem,    // whatever the system's default WM_PRINT paints
    Vanishes,        // destroys itself instead, as if another thread did meanwhile
};

struct FixtureWindowSpec {
    int32_t left = 100;
    int32_t top = 100;
    int32_t clientWidth = 300;
    int32_t clientHeight = 200;
    int32_t solidColor = -1;  // -1: the pattern; otherwise this colour all over
    bool framed = true;       // caption and sizing frame, or a bare popup
    bool topmost = false;
    PrintStyle print = PrintStyle::Whole;
    // Shown on the screen but passed through by the mouse, as overlays are:
    // the window under the pointer is the one below it.
    bool clickThrough = false;
    // Of the client picture only columns 0 to paintedColumns - 1 are painted
    // (-1: all of them), on the screen and into pictures alike; the rest is
    // left as it was.
    int32_t paintedColumns = -1;
    // Created in this DPI awareness (DPI_AWARENESS_CONTEXT_UNAWARE and so on;
    // null: the UI thread's own), which the window keeps.
    DPI_AWARENESS_CONTEXT dpiAwareness = nullptr;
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
    // How many times the window has been asked to paint its picture.
    int32_t PrintCount(HWND window);
    // Runs `work` on the UI thread and waits for it.
    void Run(const std::function<void()>& work);
    // Makes the UI thread wait, without waiting for it here, until Unblock
    // or the end of the fixture: meanwhile its windows take no messages, as
    // a hung program's. Unblock returns once the thread takes them again.
    void Block();
    void Unblock();

private:
    void Loop(HANDLE ready);

    std::thread thread_;
    HWND control_ = nullptr;  // message-only window that runs posted work
    HANDLE release_ = nullptr;  // set: Block waits no longer
};

// The screen's colour at a screen point, 0xBBGGRR.
int32_t ScreenColor(int32_t x, int32_t y);

// The client origin's offset within the window rectangle.
POINT ClientOffsetOf(HWND window);
