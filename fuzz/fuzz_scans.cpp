// The colour scans against brute force on bitmaps, colours, tolerances,
// orders and centres from the fuzzer, in pixels of three bytes and of four.
// The pixel buffer is allocated to its exact size, so that AddressSanitizer
// sees any read past it, and its row padding holds the target colour, so
// that padding read as pixels shows up as a wrong match. Built for 64-bit
// and for 32-bit words alike (scripts/fuzz runs both).
//
// Input: width, height, a flags byte (bits 0-2 extra row padding, bit 3 the
// order, bits 4-5 how to read the tolerance, bit 6 four-byte pixels, bit 7 a
// centre other than the span's own), the target's blue, green, red and high
// byte (its top bit: rows stored top-down), four tolerance bytes, two signed 16-bit offsets of the centre from
// the span's own in half pixels (x, then y, low byte first), four palette
// entries of four bytes (signed offsets from the target's blue, green and
// red, then the fourth byte as it is), then two bits a pixel choosing a
// palette entry, in reading order; pixels past the input take entry 0.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_span.h"
#include "imaging/color_scan.h"
#include "tests/support/kernel_levels.h"

namespace {

constexpr size_t kHeaderBytes = 15;
constexpr size_t kPaletteBytes = 16;

struct Case {
    int32_t width, height, stride, pixelBytes;
    bool topDown;
    int32_t origin;
    int32_t color;             // 0xBBGGRR, possibly with high bits set
    int32_t tolerance;         // never negative: the search refuses those first
    int64_t twiceCx, twiceCy;  // the centre, in half pixels
    std::vector<uint8_t> bytes;
};

uint32_t Read32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int16_t Read16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

int32_t ToleranceOf(uint8_t mode, uint32_t raw) {
    switch (mode & 3) {
        case 0:
            return static_cast<int32_t>(raw % 8);
        case 1:
            return static_cast<int32_t>(250 + raw % 12);  // around "every pixel"
        case 2:
            return static_cast<int32_t>(raw & 0x7FFFFFFF);
        default:
            return static_cast<int32_t>(0x7FFFFFFF - raw % 300);  // near the top
    }
}

// Where pixel (x, y) lies in the case's bytes.
size_t OffsetOf(const Case& c, int32_t x, int32_t y) {
    const size_t row = static_cast<size_t>(c.topDown ? y : c.height - 1 - y);
    return row * c.stride + static_cast<size_t>(c.pixelBytes) * x;
}

Case Decode(const uint8_t* data, size_t size) {
    Case c = {};
    c.width = data[0];
    c.height = data[1];
    const uint8_t flags = data[2];
    c.pixelBytes = (flags >> 6) & 1 ? 4 : 3;
    c.stride = ((c.width * c.pixelBytes + 3) & ~3) + (flags & 7);
    c.origin = (flags >> 3) & 1 ? Center : TopLeft;
    const uint8_t blue = data[3], green = data[4], red = data[5];
    c.color = static_cast<int32_t>(((data[6] & 0x7Fu) << 24) | (blue << 16) | (green << 8) | red);
    c.topDown = (data[6] >> 7) & 1;
    c.tolerance = ToleranceOf(flags >> 4, Read32(data + 7));
    const bool moved = (flags >> 7) & 1;
    c.twiceCx = c.width - 1 + (moved ? Read16(data + 11) : 0);
    c.twiceCy = c.height - 1 + (moved ? Read16(data + 13) : 0);

    uint8_t palette[4][4];
    const uint8_t* entries = data + kHeaderBytes;
    for (int i = 0; i < 4; ++i) {
        palette[i][0] = static_cast<uint8_t>(blue + entries[4 * i]);
        palette[i][1] = static_cast<uint8_t>(green + entries[4 * i + 1]);
        palette[i][2] = static_cast<uint8_t>(red + entries[4 * i + 2]);
        palette[i][3] = entries[4 * i + 3];
    }
    const uint8_t* choices = entries + kPaletteBytes;
    const size_t choiceCount = 4 * (size - kHeaderBytes - kPaletteBytes);

    c.bytes.assign(static_cast<size_t>(c.stride) * c.height, 0);
    for (int32_t row = 0; row < c.height; ++row) {
        uint8_t* line = c.bytes.data() + static_cast<size_t>(row) * c.stride;
        for (int32_t i = c.width * c.pixelBytes; i < c.stride; i += 3) {
            for (int k = 0; k < 3 && i + k < c.stride; ++k) line[i + k] = data[3 + k];
        }
    }
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t n = static_cast<size_t>(y) * c.width + x;
            const int entry = n < choiceCount ? (choices[n / 4] >> (2 * (n % 4))) & 3 : 0;
            std::memcpy(c.bytes.data() + OffsetOf(c, x, y), palette[entry], c.pixelBytes);
        }
    }
    return c;
}

bool Matches(const Case& c, int32_t x, int32_t y) {
    const uint8_t* p = c.bytes.data() + OffsetOf(c, x, y);
    const int64_t target[3] = {(c.color >> 16) & 0xFF, (c.color >> 8) & 0xFF, c.color & 0xFF};
    for (int k = 0; k < 3; ++k) {
        if (std::llabs(p[k] - target[k]) > c.tolerance) return false;
    }
    return true;
}

// The first match in reading order.
ScanResult FirstMatch(const Case& c) {
    for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x)
            if (Matches(c, x, y)) return {x, y};
    return {-1, -1};
}

// The match nearest the centre, in exact integers (twice the distances);
// the first of equally near ones in reading order, so the topmost, then the
// leftmost.
ScanResult NearestMatch(const Case& c) {
    ScanResult best = {-1, -1};
    int64_t bestDistance = 0;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            if (!Matches(c, x, y)) continue;
            const int64_t dx = 2 * x - c.twiceCx, dy = 2 * y - c.twiceCy;
            const int64_t d = dx * dx + dy * dy;
            if (best.x < 0 || d < bestDistance) {
                best = {x, y};
                bestDistance = d;
            }
        }
    }
    return best;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes + kPaletteBytes) return -1;  // not worth keeping
    const Case c = Decode(data, size);
    const ExactPixels pixels =
        ExactSpan(c.bytes, c.width, c.height, c.stride, c.pixelBytes, c.topDown);
    const PixelSpan& span = pixels.span;
    const ChannelWindow window = MakeChannelWindow(c.color, c.tolerance);

    if (c.origin == TopLeft) {
        const ScanResult expected = FirstMatch(c);
        FUZZ_CHECK(Same(ScanTopLeft(span, window), expected));
        FUZZ_CHECK(Same(ScanTopLeftReference(span, window), expected));
        for (const KernelLevel& level : KernelLevelsHere())
            FUZZ_CHECK(Same(LayoutOf(level, span).scanTopLeft(span, window), expected));
    } else {
        const ScanResult expected = NearestMatch(c);
        const CenterPoint center = {c.twiceCx * 0.5, c.twiceCy * 0.5};
        FUZZ_CHECK(Same(ScanCenter(span, window, center), expected));
        FUZZ_CHECK(Same(ScanCenterReference(span, window, center), expected));
        for (const KernelLevel& level : KernelLevelsHere())
            FUZZ_CHECK(Same(LayoutOf(level, span).scanCenter(span, window, center), expected));
    }
    return 0;
}
