// A bitmap's pixels copied in one GDI call into plain memory: 24 bits a pixel
// (blue, green, red), rows bottom-up, each row padded to a multiple of 4 bytes.
// The converted path of a window's picture, and any bitmap's pixels.
#pragma once

#include <cstdint>

#include "imaging/capture_fault.h"
#include "imaging/pixel_span.h"
#include "imaging/win32_owners.h"
#include "platform/windows_api.h"

// Owns its memory, the screen's context the copy went through and the stock
// palette selected into it; gives back the palette, the context and the
// memory, in that order (the members' reverse order). Move-only.
struct PixelBuffer {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;             // bytes per row: 3 * width rounded up to 4
    LockedMemory memory;            // zero-filled, stride * height bytes, bottom-up rows
    WindowDc screen;                // the copy went through it; held until release
    StockPaletteSelection palette;  // in the screen's context while the buffer lives
};

// The image rows top to top + rows - 1 (0 is the top row) of a bitmap
// selected into no context, in a buffer `rows` high. NoPicture when the
// handle is no bitmap or the screen's context can't be had, BadRequest when
// the rows are not all in it, OutOfMemory when no block holds them,
// RowsUnreadable when the copy does not write every row.
CaptureFault ExtractPixelRows(HBITMAP bitmap, int32_t top, int32_t rows, PixelBuffer* buffer);

// All of its rows.
CaptureFault ExtractPixelBuffer(HBITMAP bitmap, PixelBuffer* buffer);

// The buffer as the pure scans read it: its top row first.
PixelSpan PixelSpanOf(const PixelBuffer& buffer);
