#include "imaging/pixel_buffer.h"

#include "imaging/picture_bounds.h"

namespace {

BITMAPINFOHEADER Header24(int32_t width, int32_t height) {
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;  // positive: bottom-up rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    return header;
}

// A bitmap's size and the stride of its 24-bit rows.
struct BitmapLayout {
    int32_t width;
    int32_t height;
    int32_t stride;
};

// false when the handle is no bitmap or its pixels would not fit in a block:
// larger blocks are refused before GlobalAlloc sees them, so that no size
// arithmetic here or in the scans can overflow 32 bits.
bool DescribeBitmap(HBITMAP bitmap, BitmapLayout* layout) {
    BITMAP description;
    // GetObjectA alone would describe a brush or a font as well.
    if (GetObjectType(bitmap) != OBJ_BITMAP ||
        GetObjectA(bitmap, sizeof(description), &description) == 0)
        return false;
    const int32_t width = description.bmWidth;
    const int32_t height = description.bmHeight;
    const int64_t stride = Rgb24Stride(width);
    if (!PictureFits(width, height, stride)) return false;
    *layout = {width, height, static_cast<int32_t>(stride)};
    return true;
}

// The `lines` scan lines from scan line `first` on (0 is the bottom row) in a
// buffer of their own, in one GetDIBits call. 0, holding nothing, when the
// screen's context can't be had or the copy does not write every line: rows
// it left would read as black.
int32_t ExtractScanLines(HBITMAP bitmap, const BitmapLayout& layout, int32_t first, int32_t lines,
                         PixelBuffer* buffer) {
    const SIZE_T size = static_cast<SIZE_T>(layout.stride) * static_cast<SIZE_T>(lines);
    // At least one byte, so a bitmap without pixels still gives a buffer.
    HGLOBAL memory = GlobalAlloc(GHND, size == 0 ? 1 : size);
    if (memory == nullptr) return 0;
    uint8_t* bytes = static_cast<uint8_t*>(GlobalLock(memory));
    if (bytes == nullptr) {
        GlobalFree(memory);
        return 0;
    }

    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        GlobalUnlock(memory);
        GlobalFree(memory);
        return 0;
    }
    HPALETTE previous = nullptr;
    if (HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))) {
        previous = SelectPalette(screen, stock, FALSE);
        RealizePalette(screen);
    }
    // The whole bitmap's height, so that scan lines count from its bottom row.
    BITMAPINFOHEADER header = Header24(layout.width, layout.height);
    const int copied = GetDIBits(screen, bitmap, static_cast<UINT>(first), static_cast<UINT>(lines),
                                 bytes, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    *buffer = {layout.width, lines, layout.stride, memory, bytes, screen, previous};
    // No lines, no copy: GetDIBits answers 0 for them.
    if (lines > 0 && copied != lines) {
        ReleasePixelBuffer(buffer);
        return 0;
    }
    return 1;
}

}  // namespace

int32_t ExtractPixelBuffer(HBITMAP bitmap, PixelBuffer* buffer) {
    BitmapLayout layout;
    if (!DescribeBitmap(bitmap, &layout)) return 0;
    return ExtractScanLines(bitmap, layout, 0, layout.height, buffer);
}

int32_t ExtractPixelRows(HBITMAP bitmap, int32_t top, int32_t rows, PixelBuffer* buffer) {
    BitmapLayout layout;
    if (!DescribeBitmap(bitmap, &layout)) return 0;
    if (!RowsInside(top, rows, layout.height)) return 0;
    // Scan lines count from the bottom row.
    return ExtractScanLines(bitmap, layout, layout.height - top - rows, rows, buffer);
}

void ReleasePixelBuffer(PixelBuffer* buffer) {
    if (buffer->previousPalette != nullptr) {
        SelectPalette(buffer->screenContext, buffer->previousPalette, TRUE);
        RealizePalette(buffer->screenContext);
    }
    ReleaseDC(nullptr, buffer->screenContext);
    GlobalUnlock(buffer->memory);
    GlobalFree(buffer->memory);
}

PixelSpan PixelSpanOf(const PixelBuffer& buffer) {
    // Bottom-up rows: the top row is the last in memory.
    const ptrdiff_t last = static_cast<ptrdiff_t>(buffer.height > 0 ? buffer.height - 1 : 0);
    return {buffer.bytes + last * buffer.stride, buffer.width, buffer.height, -buffer.stride, 3};
}
