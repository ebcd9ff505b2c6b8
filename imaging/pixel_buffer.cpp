#include "imaging/pixel_buffer.h"

#include <cstddef>

namespace {

// Larger blocks are refused before GlobalAlloc sees them, so that no size
// arithmetic here or in the scans can overflow 32 bits.
constexpr uint64_t kMaxBufferBytes = 0x7FFFFFFF;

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

}  // namespace

int32_t ExtractPixelBuffer(HBITMAP bitmap, PixelBuffer* buffer) {
    BITMAP description;
    // GetObjectA alone would describe a brush or a font as well.
    if (GetObjectType(bitmap) != OBJ_BITMAP ||
        GetObjectA(bitmap, sizeof(description), &description) == 0)
        return 0;
    const int32_t width = description.bmWidth;
    const int32_t height = description.bmHeight;
    if (width < 0 || height < 0) return 0;
    const uint64_t stride = (static_cast<uint64_t>(width) * 24 + 31) / 32 * 4;
    const uint64_t size = stride * static_cast<uint64_t>(height);
    if (stride > kMaxBufferBytes || size > kMaxBufferBytes) return 0;

    // At least one byte, so a bitmap without pixels still gives a buffer.
    HGLOBAL memory = GlobalAlloc(GHND, size == 0 ? 1 : static_cast<SIZE_T>(size));
    if (memory == nullptr) return 0;
    uint8_t* bytes = static_cast<uint8_t*>(GlobalLock(memory));
    if (bytes == nullptr) {
        GlobalFree(memory);
        return 0;
    }

    HDC screen = GetDC(nullptr);
    HPALETTE previous = nullptr;
    if (HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))) {
        previous = SelectPalette(screen, stock, FALSE);
        RealizePalette(screen);
    }
    BITMAPINFOHEADER header = Header24(width, height);
    // Unchecked on purpose: rows the copy does not write stay zero (black).
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bytes,
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);

    *buffer = {width, height, static_cast<int32_t>(stride), memory, bytes, screen, previous};
    return 1;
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
    return {buffer.bytes, buffer.width, buffer.height, buffer.stride};
}

int32_t ReadPixelColor(HBITMAP bitmap, int32_t x, int32_t y, int32_t* color) {
    PixelBuffer buffer;
    if (!ExtractPixelBuffer(bitmap, &buffer)) return 0;
    int32_t value = 0;
    if (x >= 0 && x < buffer.width && y >= 0 && y < buffer.height) {
        const uint8_t* pixel = buffer.bytes +
                               static_cast<ptrdiff_t>(buffer.height - 1 - y) * buffer.stride +
                               3 * static_cast<ptrdiff_t>(x);
        value = (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
    }
    ReleasePixelBuffer(&buffer);
    *color = value;
    return 1;
}
