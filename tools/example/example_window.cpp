#include "tools/example/example_window.h"

ExampleScene CreateExampleScene(FixtureThread& ui) {
    using namespace example;
    ExampleScene scene = {};
    scene.window = ui.Create({kLeft, kTop, kClientWidth, kClientHeight});
    for (const Square& square : kSquares) {
        for (int32_t y = square.y; y < square.y + kSquareSize; ++y)
            for (int32_t x = square.x; x < square.x + kSquareSize; ++x)
                ui.SetClientPixel(scene.window, x, y, square.color);
    }
    RECT bounds;
    GetWindowRect(scene.window, &bounds);
    const POINT offset = ClientOffsetOf(scene.window);
    const int32_t clientLeft = bounds.left + offset.x, clientTop = bounds.top + offset.y;
    FixtureWindowSpec cover = {clientLeft + kCoverLeft, clientTop + kCoverTop,
                               kCoverRight - kCoverLeft, kCoverBottom - kCoverTop, kCoverColor,
                               false, true};
    cover.clickThrough = true;
    scene.cover = ui.Create(cover);
    ui.Run([&] {
        SetWindowTextA(scene.window, "Pixaloom example");
        SetWindowTextA(scene.cover, "Pixaloom cover");
    });
    return scene;
}
