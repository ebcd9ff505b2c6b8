#include "imaging/pixel_buffer.h"

#include <cstddef>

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

// Larger blocks than kMaxPictureBytes are refused before GlobalAlloc sees
// them, so that no size arithmetic here or in the scans can overflow 32 bits.
CaptureFault DescribeBitmap(HBITMAP bitmap, BitmapLayout* layout) {
    BITMAP description;
    // GetObjectA alone would describe a brush or a font as well.
    if (GetObjectType(bitmap) != OBJ_BITMAP ||
        GetObjectA(bitmap, sizeof(description), &description) == 0)
        return CaptureFault::NoPicture;
    const int32_t width = description.bmWidth;
    const int32_t height = description.bmHeight;
    const int64_t stride = Rgb24Stride(width);
    if (!PictureFits(width, height, stride)) return CaptureFault::OutOfMemory;
    *layout = {width, height, static_cast<int32_t>(stride)};
    return CaptureFault::None;
}

}  // namespace

CaptureFault ExtractPixelRows(HBITMAP bitmap, int32_t top, int32_t rows, PixelBuffer* buffer) {
    BitmapLayout layout;
    const CaptureFault described = DescribeBitmap(bitmap, &layout);
    if (described != CaptureFault::None) return described;
    if (!RowsInside(top, rows, layout.height)) return CaptureFault::BadRequest;
    const SIZE_T size = static_cast<SIZE_T>(layout.stride) * static_cast<SIZE_T>(rows);
    PixelBuffer taken;
    // At least one byte, so a bitmap without pixels still gives a buffer.
    taken.memory = LockedMemory(size == 0 ? 1 : size);
    if (taken.memory.bytes() == nullptr) return CaptureFault::OutOfMemory;
    taken.screen = WindowDc(nullptr);
    if (taken.screen.get() == nullptr) return CaptureFault::NoPicture;
    taken.palette = StockPaletteSelection(taken.screen.get());
    // The whole bitmap's height, so that scan lines count from its bottom row.
    BITMAPINFOHEADER header = Header24(layout.width, layout.height);
    const UINT first = static_cast<UINT>(layout.height - top - rows);
    const int copied =
        GetDIBits(taken.screen.get(), bitmap, first, static_cast<UINT>(rows), taken.memory.bytes(),
                  reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    // No rows, no copy: GetDIBits answers 0 for them. Rows it left would
    // read as black.
    if (rows > 0 && copied != rows) return CaptureFault::RowsUnreadable;
    taken.width = layout.width;
    taken.height = rows;
    taken.stride = layout.stride;
    *buffer = std::move(taken);
    return CaptureFault::None;
}

CaptureFault ExtractPixelBuffer(HBITMAP bitmap, PixelBuffer* buffer) {
    BitmapLayout layout;
    const CaptureFault described = DescribeBitmap(bitmap, &layout);
    if (described != CaptureFault::None) return described;
    return ExtractPixelRows(bitmap, 0, layout.height, buffer);
}

PixelSpan PixelSpanOf(const PixelBuffer& buffer) {
    // Bottom-up rows: the top row is the last in memory.
    const ptrdiff_t last = static_cast<ptrdiff_t>(buffer.height > 0 ? buffer.height - 1 : 0);
    return {buffer.memory.bytes() + last * buffer.stride, buffer.width, buffer.height,
            -buffer.stride, 3};
}
