// The tests' windows: painted windows (tools/example/painted_window.h) that
// may paint otherwise into their pictures and count how often they were
// asked for one, on a UI thread that the tests can also make hang.
#pragma once

#include <cstdint>
#include <thread>

#include "imaging/win32_owners.h"
#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"

// What a fixture window paints when asked for its picture (WM_PRINT). On
// the screen (WM_PAINT) it always shows its client picture.
enum class PrintStyle : int32_t {
    Whole,        // the frame, then the client picture at its offset
    Nothing,      // answers without painting anything
    BlackClient,  // the frame and a black client area, as GPU-drawn windows come out
    // BlackClient at a capture's first painting (the first after the check,
    // WM_NULL), Whole at the ones after it: a GPU-drawn window whose full
    // content comes when asked for again.
    BlackThenWhole,
    // As BlackThenWhole, but its first painting sets a clip region around
    // the left half of its client area, paints black through it and leaves
    // the region set; the rest it does not paint at all (its frame neither).
    ClippedBlackThenWhole,
    LeftToSystem,  // whatever the system's default WM_PRINT paints
    Vanishes,      // destroys itself instead, as if another thread did meanwhile
    // Whole, then copies the left half of its client area over the right
    // half within the context, as windows that scroll by copying do.
    CopiesItself,
};

struct FixtureWindowSpec : PaintedWindowSpec {
    PrintStyle print = PrintStyle::Whole;
    // Of the client picture only columns 0 to paintedColumns - 1 are painted
    // into pictures (-1: all of them); the rest is left as it was.
    int32_t paintedColumns = -1;
    // Destroys itself instead of answering this WM_PRINT (1 the first, 0
    // never), as if another thread did between two paintings of one capture.
    int32_t vanishesAtPrint = 0;
    // Minimises itself while it answers the capture's check (WM_NULL).
    bool minimisesWhenChecked = false;
    // Changes as `change` says at the start of this WM_PRINT (1 the first, 0
    // never), then paints as it now is: as if another thread changed it
    // while the capture waited for that painting.
    int32_t changesAtPrint = 0;
    // NarrowsItsClient: the client area 17 pixels narrower, its origin and
    // the window's size kept, as when a vertical scroll bar appears.
    enum class Change : int32_t {
        Resizes,
        MovesItsClient,
        NarrowsItsClient,
        Minimises
    } change = Change::Resizes;
    // Sleeps this long in every WM_PRINT before it paints: a slow painter.
    DWORD printSleepMs = 0;
};

// The UI thread of fixture windows. Its end releases a Block, then ends the
// thread and its windows.
class FixtureThread : public UiThread {
public:
    FixtureThread();
    ~FixtureThread();

    // Created, shown and painted; owned by the UI thread until Destroy or the
    // end of the fixture.
    HWND Create(const FixtureWindowSpec& wanted);
    void Destroy(HWND window);
    // Changes one client pixel of a window's picture.
    void SetClientPixel(HWND window, int32_t x, int32_t y, int32_t color);
    // How many times the window has been asked to paint its picture.
    int32_t PrintCount(HWND window);
    // Makes the UI thread wait, without waiting for it here, until Unblock
    // or the end of the fixture: meanwhile its windows take no messages, as
    // a hung program's. Unblock returns once the thread takes them again.
    void Block();
    void Unblock();

private:
    OwnedHandle release_;  // an event; set: a Block waits no longer
    std::thread blocker_;  // the Block's call into the UI thread, while it lasts
};
