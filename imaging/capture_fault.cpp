/*
 * Maps a fault value to its one-line reason, returning string literals, so the caller has no text
 * to free.
 */
#include "imaging/capture_fault.h"

// The text for NotAnswering spells out 2 s by hand, so changing the bound stops the build here
// until the wording and this check are changed with it.
static_assert(kAnswerTimeoutMs == 2000, "the not-answering text names the bound");

const char* CaptureFaultText(CaptureFault fault) {
    switch (fault) {
        case CaptureFault::None:
            return "readable";
        case CaptureFault::NoWindow:
            return "no such window";
        case CaptureFault::Minimised:
            return "minimised: it has nothing to paint (restored, it may stay covered or off the "
                   "screen)";
        case CaptureFault::NotAnswering:
            return "not answering: its thread took no message within 2 s (hung or busy)";
        case CaptureFault::PaintedNothing:
            return "painted nothing into its picture (under Wine, as every window of another "
                   "process)";
        case CaptureFault::NoPicture:
            return "no picture could be made (no GDI objects left)";
        case CaptureFault::PaintingRefused:
            return "its painting was refused (PrintWindow failed)";
        case CaptureFault::Changed:
            return "changed while it painted (minimised, resized or its client area moved): try "
                   "again";
        case CaptureFault::NoPixels:
            return "no pixels: the window has no width or height";
        case CaptureFault::RowsUnreadable:
            return "its picture's rows could not be read";
        case CaptureFault::OutOfMemory:
            return "no memory for its picture";
        case CaptureFault::BadRequest:
            return "not a request the commands carry out (a negative colour or tolerance, an "
                   "order other than 0 or 1, an empty rectangle)";
    }
    // Each enumerator returns inside the switch, so only a number cast to the enum from outside
    // its list gets here; it still yields a valid string rather than a null pointer.
    return "no picture could be made";
}
