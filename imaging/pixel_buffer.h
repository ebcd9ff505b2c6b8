// A bitmap's pixels copied in one GDI call into plain memory: 24 bits a pixel
// (blue, green, red), rows bottom-up, each row padded to a multiple of 4 bytes.
// The converted path of a window's picture, and any bitmap's pixels.
#pragma once

#include <cstdint>

#include "imaging/color_scan.h"
#include "platform/windows_api.h"

struct PixelBuffer {
    int32_t width;
    int32_t height;
    int32_t stride;            // bytes per row: 3 * width rounded up to 4
    HGLOBAL memory;            // movable, zero-filled, stride * height bytes
    uint8_t* bytes;            // `memory`, locked for the buffer's whole life
    HDC screenContext;         // the copy went through it; held until release
    HPALETTE previousPalette;  // displaced by the stock palette, or null
};

// 1 with the buffer filled; the caller then calls ReleasePixelBuffer exactly
// once. 0 when the handle is no bitmap, there is no memory for its pixels or
// the copy fails (never a buffer the copy did not fill); nothing is held
// then. The bitmap must be selected into no device context.
int32_t ExtractPixelBuffer(HBITMAP bitmap, PixelBuffer* buffer);

// The same for the image rows top to top + rows - 1 only (0 is the top row):
// a buffer `rows` high in the same layout, bottom-up. 0 also when those rows
// are not all in the bitmap.
int32_t ExtractPixelRows(HBITMAP bitmap, int32_t top, int32_t rows, PixelBuffer* buffer);

// Gives back the palette selection, the screen context and the memory, in
// that order.
void ReleasePixelBuffer(PixelBuffer* buffer);

// The buffer as the pure scans read it.
PixelSpan PixelSpanOf(const PixelBuffer& buffer);
