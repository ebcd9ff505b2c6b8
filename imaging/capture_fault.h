// Why a window gave no picture, or a read of one failed. Every imaging
// function that can fail returns one: None on success, out-values written
// on success only.
#pragma once

#include <cstdint>

// How long a window may take to answer before it counts as not answering,
// and how long a call's paintings may take before none more is asked for.
constexpr uint32_t kAnswerTimeoutMs = 2000;

enum class CaptureFault : int32_t {
    None,
    NoWindow,         // the handle names no window, or the window went during the capture
    Minimised,        // a minimised window has nothing to paint
    NotAnswering,     // no message taken, or paintings not done, within kAnswerTimeoutMs
    PaintedNothing,   // the window drew nothing into its picture
    NoPicture,        // a context or bitmap could not be made
    PaintingRefused,  // PrintWindow failed
    Changed,          // minimised, resized or its client area moved while it painted
    NoPixels,         // the window has no width or height
    RowsUnreadable,   // the picture's rows could not be converted
    OutOfMemory,      // no memory for the picture or its rows
    BadRequest,       // a negative colour or tolerance, an unknown order, an empty rectangle
};

// The reason in the words the tools show, one line, no full stop.
const char* CaptureFaultText(CaptureFault fault);
