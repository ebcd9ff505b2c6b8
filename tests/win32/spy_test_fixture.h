// What the inspector's tests in this process share: the example window
// they read, the points they read it at, and how the pointer is put there.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "imaging/window_capture.h"
#include "imaging/window_dpi.h"
#include "tests/support/dpi_awareness.h"
#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tools/example/example_window.h"

// The readout each point should give, in the example window's client coordinates.
struct Expected {
    const char* what;
    POINT client;
    const char* picture;  // the window's own colour there
    bool covered;         // the screen shows the overlay there
    bool frame;           // the screen shows the frame as the system draws it
    const char* found;    // FindColor over the whole client area for that colour
};

inline const Expected kPoints[] = {
    {"the nearly blue square under the overlay", {125, 75}, "F01818", true, false, "120|70"},
    {"the caption", {120, -10}, "C08040", false, true, "-1|-1"},
    {"the blue square in sight", {205, 25}, "FF0000", false, false, "200|20"},
};

inline std::string ClientText(POINT client) {
    return std::to_string(client.x) + "," + std::to_string(client.y);
}

// Puts the pointer on the window's client point as the window's own
// awareness places it, and waits until it is there (Wine moves it a moment
// later). false when it does not get there.
inline bool PointAt(HWND window, POINT client) {
    const ScopedDpiAwareness dpi = WindowDpiAwareness(window);
    POINT screen = client, now = {};
    bool there = ClientToScreen(window, &screen) && SetCursorPos(screen.x, screen.y);
    for (int tries = 0; there && tries < 200; ++tries) {
        if (GetCursorPos(&now) && now.x == screen.x && now.y == screen.y) break;
        Sleep(10);
    }
    return there && now.x == screen.x && now.y == screen.y;
}

// The screen's colour under the pointer, read per-monitor aware: in the
// screen's own pixels.
inline int32_t ScreenColorAtPointer() {
    POINT pointer = {};
    {
        const ScopedDpiAwareness dpi(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        GetCursorPos(&pointer);
    }
    return ScreenColor(pointer.x, pointer.y);
}

// Whether the picture field says why the window gave no picture, as the
// console's check says it, and when the inspector asks again.
inline bool ShowsNoPicture(const std::string& field, CaptureFault fault) {
    const std::string start = std::string("none: ") + CaptureFaultText(fault) + "; looks again in ";
    return field.compare(0, start.size(), start) == 0 && field.size() > start.size() + 2 &&
           field.compare(field.size() - 2, 2, " s") == 0;
}

// At 144 DPI, pattern windows 200 x 150 of each awareness Wine shows as
// Windows does. Wine shows an unaware window at its own size, unscaled, yet
// tells an unaware thread the pointer's position scaled by 2/3, so that the
// window's own awareness maps the pointer to another pixel than the one
// shown (Windows shows such a window enlarged by 3/2, under the scaled
// pointer): no unaware window here.
inline const Awareness kScaledWindows[] = {kSystemAware, kPerMonitorAware};

// A framed pattern window, client area 200 x 150, made in the awareness.
inline HWND CreatePatternWindow(FixtureThread& ui, const Awareness& awareness) {
    FixtureWindowSpec wanted{100, 100, 200, 150};
    wanted.dpiAwareness = awareness.context;
    return ui.Create(wanted);
}

// Points of its client area, the far corner where a scaled reading strays most.
inline const POINT kPatternPoints[] = {{10, 20}, {190, 140}};

// A framed pattern window at (300, 600), client area 200 x 100, that paints
// its pictures as `print` says.
inline HWND CreatePrintingWindow(FixtureThread& ui, PrintStyle print) {
    FixtureWindowSpec wanted{300, 600, 200, 100};
    wanted.print = print;
    return ui.Create(wanted);
}

class SpyTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        scene_ = CreateExampleScene(*ui_);
        Sleep(200);  // lets the display show the overlay
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }

    static POINT OnScreen(POINT client) {
        ClientToScreen(scene_.window, &client);
        return client;
    }
    static std::string H() { return HandleText(scene_.window); }
    static std::string ScreenText(POINT screen) {
        return ColorText(ScreenColor(screen.x, screen.y));
    }

    static FixtureThread* ui_;
    static ExampleScene scene_;
    PluginUnderTest plugin_;
};
