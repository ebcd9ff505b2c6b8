// A picture a window painted of itself (window_capture.h), whole or of a
// part, and the rows the scans read of it.
#pragma once

#include <cstdint>

#include "imaging/capture_fault.h"
#include "imaging/color_scan.h"
#include "imaging/picture_bounds.h"
#include "imaging/pixel_buffer.h"
#include "imaging/win32_owners.h"
#include "platform/windows_api.h"

// How a picture's painted pixels reach the scans.
enum class PixelPath : int32_t {
    // A 32-bit DIB section, whose rows are read where they lie.
    InPlace,
    // A bitmap in the display's own format, converted to 24 bits when read.
    Converted,
};

// The path a capture is asked to take.
enum class PathRequest : int32_t {
    // What the commands use: InPlace when the screen has 24 or 32 bits a
    // pixel, where both paths give the same pixels; Converted at any other
    // depth, where the display's own (say 5-6-5) colours are what users see
    // and pick colours from.
    ByScreenDepth,
    // One path whatever the screen, to set the two side by side.
    InPlace,
    Converted,
};

// Pixel (0, 0) is the window rectangle's top-left corner, or the part's.
// Owns its bitmap (move-only); `bits` lives as long as it.
struct WindowPicture {
    int32_t width = 0;  // the window rectangle's, or the part's
    int32_t height = 0;
    ClientOffset offset = {0, 0};  // the client origin, seen from the picture's corner
    int32_t clientWidth = 0;       // the client area's, which may reach beyond the picture
    int32_t clientHeight = 0;
    PixelPath path = PixelPath::InPlace;
    OwnedBitmap bitmap;             // selected into no context
    const uint8_t* bits = nullptr;  // InPlace: the section's rows, top-down, 4 * width bytes
};

// The client area's part of the picture, in picture coordinates (perhaps empty).
PixelRect ClientPartOf(const WindowPicture& picture);

// Rows of a picture as the scans read them: the section's own, or converted
// into a buffer the rows own. Move-only.
struct PictureRows {
    PixelSpan span;      // top row first
    PixelBuffer buffer;  // when converted
};

// The rows top to top + count - 1 (0 is the top row). BadRequest when they
// are not all in the picture; converted rows as ExtractPixelRows fails.
// The rows must go before the picture does.
CaptureFault ReadPictureRows(const WindowPicture& picture, int32_t top, int32_t count,
                             PictureRows* rows);
