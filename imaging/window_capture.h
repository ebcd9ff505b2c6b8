// A window painted by itself (PrintWindow) into memory, never copied from
// the screen, so covered and off-screen parts come out as the window draws
// them. A picture record, the capture that fills it and the free that
// empties it; nothing is kept between captures.
#pragma once

#include <cstdint>

#include "imaging/color_scan.h"
#include "imaging/pixel_buffer.h"
#include "platform/windows_api.h"

// Where the client area's origin lies within the window's picture: client
// coordinates plus this offset are picture coordinates.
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

struct WindowPicture {
    int32_t width;  // the window rectangle's, frame included
    int32_t height;
    ClientOffset offset;
    int32_t clientWidth;  // the client area's, which may reach beyond the picture
    int32_t clientHeight;
    PixelPath path;        // InPlace or Converted
    HBITMAP bitmap;        // selected into no context; null when there are no pixels
    const uint8_t* bits;   // InPlace: the section's rows, top-down, 4 * width bytes each
};

// Why a window gave no picture.
enum class CaptureFault : int32_t {
    None,
    NoWindow,        // the handle names no window, or the window went during the capture
    Minimised,       // a minimised window has nothing to paint
    NotAnswering,    // its thread took no message within kAnswerTimeoutMs: hung or busy
    PaintedNothing,  // the window drew nothing into its picture
    NoPicture,       // a context or bitmap could not be made, or the painting failed
};

// In the window's own DPI awareness (window_dpi.h), the window's rectangle
// and client area read once and the whole window painted, frame included:
// pixel (0, 0) is the rectangle's top-left corner. A window that is gone,
// minimised or not answering (window_checks.h) is not asked to paint. A
// picture whose client area came back all black is painted once more with
// PW_RENDERFULLCONTENT, which windows drawn by the GPU need, and that picture
// is taken when its client area holds anything; where PrintWindow refuses
// the flag the first stays. A picture black all over is painted once more
// over a marker colour, to tell a window that paints black from one that
// painted nothing. A window of no width or height has no pixels and is not
// asked to paint. false, holding nothing, with *fault (when given) saying
// why: never a picture the window did not paint. Else the caller calls
// FreeWindowPicture exactly once.
bool CaptureWindowPicture(HWND window, PixelPath path, WindowPicture* picture,
                          CaptureFault* fault = nullptr);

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

// false, holding nothing, when converted rows find no memory. Else the
// caller calls ReleasePictureRows exactly once, before FreeWindowPicture.
bool ReadPictureRows(const WindowPicture& picture, int32_t top, int32_t count, PictureRows* rows);
void ReleasePictureRows(PictureRows* rows);
