// What the image module asks of a window's client rectangle (right and
// bottom exclusive): where a template lies in it, how many of its pixels
// lie near a colour, and its pixels' checksum. Each call has the window
// paint the part it reads, as the colour commands do (window_search.h).
#pragma once

#include <cstdint>

#include "imaging/capture_fault.h"
#include "imaging/image_search.h"
#include "imaging/picture_bounds.h"
#include "imaging/window_search.h"
#include "platform/windows_api.h"

// The template's place in the rectangle, its top-left pixel in client
// coordinates: origin TopLeft the first in reading order, Center the one
// whose centre is nearest the rectangle's (ties as FindCenterColor's). Only
// places wholly in the rectangle and in the window's picture count; a
// template larger than the rectangle has none. BadRequest for a negative
// tolerance, another origin or an empty rectangle. *match on success only.
CaptureFault SearchWindowImage(HWND window, const PixelRect& rect, const ImageTemplate& image,
                               int32_t tolerance, int32_t origin, PathRequest path,
                               WindowMatch* match);

// How many pixels of the rectangle within the window's picture lie within
// `tolerance` of the 0xBBGGRR `color` in each channel. BadRequest for a
// negative colour or tolerance or an empty rectangle.
CaptureFault CountWindowColor(HWND window, const PixelRect& rect, int32_t color, int32_t tolerance,
                              PathRequest path, int64_t* count);

// The CRC-32 (as zlib's crc32) of the pixels of the rectangle within the
// window's picture as blue, green and red bytes, rows top to bottom, each
// left to right (0: none within it). BadRequest for an empty rectangle.
CaptureFault WindowAreaChecksum(HWND window, const PixelRect& rect, PathRequest path,
                                uint32_t* crc);
