// The window that the scripting guide's examples and the demo work on: a
// framed window hanging off the screen's left edge, partly covered by a
// topmost overlay that lets the mouse through (so the inspector can point
// at what lies under it). Its client picture is the pattern (red = x,
// green = y, blue 0x10: the text of client pixel (x, y) is "10", then y and
// x in two hex digits each) with squares of known colours painted over it.
#pragma once

#include <cstdint>

#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"

namespace example {

constexpr int32_t kClientWidth = 240;
constexpr int32_t kClientHeight = 160;
// The window rectangle's top-left corner on the screen.
constexpr int32_t kLeft = -80;
constexpr int32_t kTop = 300;

// 10 x 10 squares, by their top-left client pixel; colours 0xBBGGRR.
struct Square {
    int32_t x, y;
    int32_t color;
};
constexpr Square kSquares[] = {
    {10, 130, 0x0000FF},  // red
    {30, 130, 0x00FF00},  // green
    {50, 130, 0xFF0000},  // blue
    {70, 130, 0xFFFFFF},  // white
    {90, 130, 0x000000},  // black
    {200, 20, 0xFF0000},  // blue
    {120, 70, 0xF01818},  // nearly blue, under the cover
};
constexpr int32_t kSquareSize = 10;

// The covering window's rectangle, in the example window's client coordinates.
constexpr int32_t kCoverLeft = 100, kCoverTop = 40, kCoverRight = 200, kCoverBottom = 120;

}  // namespace example

struct ExampleScene {
    HWND window;  // titled "Pixaloom example"
    HWND cover;   // titled "Pixaloom cover", solid kCoverColor, click-through
};

// Both windows, shown and painted, owned by `ui`'s thread.
ExampleScene CreateExampleScene(UiThread& ui);
