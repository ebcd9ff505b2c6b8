// A picture a window painted of itself (window_capture.h), or of a part of
// itself: the record, the rows the scans read of it, and why a window gave
// none. What the capture hands out and the checks (window_checks.h) read.
#pragma once

#include <cstdint>

#include "imaging/color_scan.h"
#include "imaging/pixel_buffer.h"
#include "platform/windows_api.h"

// Where the client area's origin lies within a picture: client coordinates
// plus this offset are picture coordinates.
struct ClientOffset {
    int32_t dx;
    int32_t dy;
};

// How the painted pixels reach the scans.
enum class PixelPath : int32_t {
    // What the commands use: InPlace when the screen has 24 or 32 bits a
    // pixel, where both paths give the same pixels; Converted at any other
    // depth, where the display's own (say 5-6-5) colours are what users see
    // and pick colours from. Asked of the window's context at each capture.
    ByScreenDepth,
    // Painted into a 32-bit DIB section, whose rows are read where they lie:
    // four bytes a pixel, the fourth unused.
    InPlace,
    // Painted into a bitmap in the display's own format and converted to 24
    // bits by GetDIBits through the stock default palette.
    Converted,
};

// The whole window, frame included, or a part of it: pixel (0, 0) is the
// window rectangle's top-left corner, or the part's.
struct WindowPicture {
    int32_t width;  // the window rectangle's, or the part's
    int32_t height;
    ClientOffset offset;  // from the picture's own corner
    int32_t clientWidth;  // the client area's, which may reach beyond the picture
    int32_t clientHeight;
    PixelPath path;       // InPlace or Converted
    HBITMAP bitmap;       // selected into no context; null when there are no pixels
    const uint8_t* bits;  // InPlace: the section's rows, top-down, 4 * width bytes each
};

// Why a window gave no picture.
enum class CaptureFault : int32_t {
    None,
    NoWindow,        // the handle names no window, or the window went during the capture
    Minimised,       // a minimised window has nothing to paint
    NotAnswering,    // its thread took no message within kAnswerTimeoutMs: hung or busy
    PaintedNothing,  // the window drew nothing into its picture
    NoPicture,       // a context, bitmap or conversion failed, or the painting did
    Changed,         // minimised, resized or its client area moved while it painted
};

// Gives back the picture's bitmap.
void FreeWindowPicture(WindowPicture* picture);

// The picture's rows top to top + count - 1 (0 is the top row), all inside
// it, as the scans read them: the section's own rows, or those rows
// converted by one GetDIBits into a pixel buffer of their own.
struct PictureRows {
    PixelSpan span;
    bool converted;
    PixelBuffer buffer;  // when converted
};

// false, holding nothing, when the rows are not all in the picture or
// converted rows find no memory or their conversion fails. Else the caller
// calls ReleasePictureRows exactly once, before FreeWindowPicture.
bool ReadPictureRows(const WindowPicture& picture, int32_t top, int32_t count, PictureRows* rows);
void ReleasePictureRows(PictureRows* rows);
