// What the commands ask of a window, in its client coordinates: the colour
// of one pixel, and where a colour lies in a rectangle. Each call reads the
// window's rectangle once, has the window paint the part it reads (once,
// unless that part comes back black: CaptureWindowPart), reads the picture
// and gives everything back before it returns.
#pragma once

#include <cstdint>

#include "imaging/window_capture.h"
#include "platform/windows_api.h"

// What a read has the window paint: the part it reads, as the commands do,
// or the whole window, to compare the two and to measure what the part saves.
enum class CaptureScope : int32_t { Part, WholeWindow };

// 1 with *color the client pixel (x, y) as 0xBBGGRR, or 0 when the pixel lies
// outside the window's picture, as a black pixel would. 0, *color untouched,
// when the window gives no picture (gone, minimised, not answering, painting
// nothing) or the pixel's row can't be read.
int32_t ReadWindowPixel(HWND window, int32_t x, int32_t y, PixelPath path, int32_t* color,
                        CaptureScope scope = CaptureScope::Part);

// A search's answer in client coordinates.
struct WindowMatch {
    bool found;
    int32_t x;
    int32_t y;
};

// Searches the client rectangle (right and bottom exclusive) for a pixel
// whose blue, green and red each lie within `tolerance` of the 0xBBGGRR
// `color`'s: with origin TopLeft the first in reading order, with Center the
// nearest to the rectangle's centre (ties: the topmost, then the leftmost).
// Pixels of the rectangle outside the window's picture are no pixels of the
// window and never match; only the part inside is read, and the centre stays
// the whole rectangle's. 1 with *match written when the search ran; 0,
// *match untouched, for a negative colour or tolerance, an origin other than
// TopLeft and Center, a rectangle that is empty once moved into the picture
// (coordinates wrap around in 32 bits), or a window that can't be painted or
// read.
int32_t SearchWindowColor(HWND window, const RECT& rect, int32_t color, int32_t tolerance,
                          int32_t origin, PixelPath path, WindowMatch* match,
                          CaptureScope scope = CaptureScope::Part);
