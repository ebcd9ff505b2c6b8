// A pixel buffer in memory, laid out like the plug-in's own (three bytes a
// pixel, rows bottom-up, as converted; or four, rows top-down, as painted in
// place; or any mix), for feeding the scans known pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/pixel_span.h"

class TestImage {
public:
    // `padding` extra bytes per row beyond the usual rounding to 4, to show
    // that scans follow the stride and never read the padding as pixels. Of
    // four-byte pixels the fourth byte starts as `paddingByte` too.
    TestImage(int32_t width, int32_t height, int32_t padding = 0, uint8_t paddingByte = 0,
              int32_t pixelBytes = 3, bool topDown = false)
        : width_(width),
          height_(height),
          pixelBytes_(pixelBytes),
          topDown_(topDown),
          stride_(((width * pixelBytes + 3) & ~3) + padding),
          bytes_(static_cast<size_t>(stride_) * (height > 0 ? height : 0), paddingByte) {
        Fill(0x000000);
    }

    // Colours are 0xBBGGRR, as the commands write them.
    void Set(int32_t x, int32_t y, int32_t color) {
        uint8_t* p = Pixel(x, y);
        p[0] = static_cast<uint8_t>(color >> 16);
        p[1] = static_cast<uint8_t>(color >> 8);
        p[2] = static_cast<uint8_t>(color);
    }
    // The byte of a four-byte pixel that no scan may read.
    void SetFourthByte(int32_t x, int32_t y, uint8_t value) { Pixel(x, y)[3] = value; }
    int32_t Get(int32_t x, int32_t y) const {
        const uint8_t* p = bytes_.data() + Offset(x, y);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
    void Fill(int32_t color) {
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x) Set(x, y, color);
    }
    // The top row first, the stride negative where the rows are bottom-up.
    PixelSpan Span() const {
        if (topDown_ || height_ <= 0) return {bytes_.data(), width_, height_, stride_, pixelBytes_};
        return {bytes_.data() + Offset(0, 0), width_, height_, -stride_, pixelBytes_};
    }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // All the rows in memory, whichever way up, padding included.
    const uint8_t* memory() const { return bytes_.data(); }
    size_t memorySize() const { return bytes_.size(); }
    int32_t memoryStride() const { return stride_; }

private:
    size_t Offset(int32_t x, int32_t y) const {
        const size_t row = static_cast<size_t>(topDown_ ? y : height_ - 1 - y);
        return row * stride_ + pixelBytes_ * static_cast<size_t>(x);
    }
    uint8_t* Pixel(int32_t x, int32_t y) { return bytes_.data() + Offset(x, y); }

    int32_t width_, height_, pixelBytes_;
    bool topDown_;
    int32_t stride_;
    std::vector<uint8_t> bytes_;
};
