/*
 * Builds the example scene in one piece of work on the UI thread: the framed window and its
 * squares first, then the overlay, whose place on the screen is worked out from where the first
 * window's client area really landed.
 */
#include "tools/example/example_window.h"

ExampleScene CreateExampleScene(UiThread& ui) {
    using namespace example;
    ExampleScene scene = {};
    ui.Run([&] {
        scene.window = CreatePaintedWindow({kLeft, kTop, kClientWidth, kClientHeight});
        // Both handles are still null here from the zeroed scene, which is what the caller then
        // gets.
        if (scene.window == nullptr) return;
        for (const Square& square : kSquares) {
            FillClientRect(scene.window,
                           {square.x, square.y, square.x + kSquareSize, square.y + kSquareSize},
                           square.color);
        }
        RECT bounds;
        GetWindowRect(scene.window, &bounds);
        const POINT offset = ClientOffsetOf(scene.window);
        // With a frame 8 pixels wide at the left this is -80 + 8 = -72, so the cover starts at
        // screen column -72 + 100 = 28.
        const int32_t clientLeft = bounds.left + offset.x, clientTop = bounds.top + offset.y;
        PaintedWindowSpec cover = {clientLeft + kCoverLeft,
                                   clientTop + kCoverTop,
                                   kCoverRight - kCoverLeft,
                                   kCoverBottom - kCoverTop,
                                   kCoverColor,
                                   false,
                                   true};
        cover.clickThrough = true;
        scene.cover = CreatePaintedWindow(cover);
        SetWindowTextA(scene.window, "Pixaloom example");
        SetWindowTextA(scene.cover, "Pixaloom cover");
    });
    return scene;
}
