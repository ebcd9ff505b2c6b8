// What the commands ask of a window, in its client coordinates: the colour
// of one pixel, the part of a rectangle its picture holds (the read every
// command of a rectangle starts from, window_area.h's too), and where a
// colour lies in a rectangle. Each call has the window paint the part it
// reads (CaptureWindowPart), reads that picture and gives everything back
// before it returns.
#pragma once

#include <cstdint>

#include "imaging/capture_fault.h"
#include "imaging/color_scan.h"
#include "imaging/picture_bounds.h"
#include "imaging/window_picture.h"
#include "platform/windows_api.h"

// What a read has the window paint: the part it reads, as the commands do,
// or the whole window, to compare the two and to measure what the part saves.
enum class CaptureScope : int32_t { Part, WholeWindow };

// *color the client pixel (x, y) as 0xBBGGRR, or 0 when the pixel lies
// outside the window's picture (a window without pixels included), as a
// black pixel would. Any other fault leaves *color untouched.
CaptureFault ReadWindowPixel(HWND window, int32_t x, int32_t y, PathRequest path, int32_t* color,
                             CaptureScope scope = CaptureScope::Part);

// The part of a client rectangle that a window's picture holds, painted and
// read: what every read of a rectangle starts from. Members go in the
// reverse order, the rows before the picture they may lie in.
struct RectangleRead {
    WindowPicture picture;
    PictureRows rows;    // the part's rows; empty when the part is
    PixelSpan span;      // the part's pixels, its columns only
    PixelRect moved;     // the whole rectangle, in picture coordinates
    PixelRect part;      // the part the picture holds, in picture coordinates
    CenterPoint center;  // the whole rectangle's centre, seen from the part's corner
};

// BadRequest for a rectangle empty once moved into the picture (32-bit
// wrap-around); NoPixels for a window without pixels; else as the capture.
CaptureFault ReadWindowRectangle(HWND window, const PixelRect& rect, PathRequest path,
                                 CaptureScope scope, RectangleRead* read);

// The window's pixels in the client rectangle, as the commands read them:
// as ReadWindowRectangle, but a window without pixels is no fault, it holds
// none of the rectangle (`part` empty).
CaptureFault ReadPixelsInRectangle(HWND window, const PixelRect& rect, PathRequest path,
                                   CaptureScope scope, RectangleRead* read);

// A search's answer in client coordinates.
struct WindowMatch {
    bool found;
    int32_t x;
    int32_t y;
};

// The answer for a pixel or place found in the part (x < 0: none).
WindowMatch MatchOf(const RectangleRead& read, ScanResult found);

// Searches the client rectangle (right and bottom exclusive) for a pixel
// whose blue, green and red each lie within `tolerance` of the 0xBBGGRR
// `color`'s: origin TopLeft the first in reading order, Center the nearest
// to the rectangle's centre (ties: the topmost, then the leftmost). Only
// the part inside the window's picture is read, and nothing outside it
// matches; the centre stays the whole rectangle's. BadRequest, before any
// painting, for a negative colour or tolerance, another origin, or a
// rectangle empty once moved into the picture (32-bit wrap-around). *match
// is written on success only (not found in a window without pixels).
CaptureFault SearchWindowColor(HWND window, const PixelRect& rect, int32_t color, int32_t tolerance,
                               int32_t origin, PathRequest path, WindowMatch* match,
                               CaptureScope scope = CaptureScope::Part);
