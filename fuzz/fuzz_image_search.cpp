// The image search, the colour count and the checksum with the kernels of
// every step of features this processor runs, against their references, on spans, templates, tolerances, orders and
// centres from the fuzzer, in pixels of three bytes and of four. The pixels
// are allocated to their exact size, so that AddressSanitizer sees any read
// past them, and the row padding holds the palette's first colour, so that
// padding read as pixels shows up as a wrong answer. Built for 64-bit and
// for 32-bit words alike (scripts/fuzz runs both).
//
// Input: the span's width and height, the template's width and height, a
// flags byte (bits 0-1 extra row padding, bit 2 four-byte pixels, bit 3
// rows top-down, bit 4 the centre order, bit 5 a centre other than the
// span's own, bit 6 the template cut from the span, bit 7 transparent
// template pixels), where the cut lies (x, y), a tolerance mode and byte,
// two signed bytes moving the centre in half pixels (x, y), four palette
// entries of four bytes (blue, green, red, fourth byte); then two bits a
// span pixel choosing an entry, in reading order, then four bits a template
// pixel (two an entry, one whether it is compared); pixels past the input
// take entry 0, compared.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_span.h"
#include "imaging/checksum.h"
#include "imaging/color_count.h"
#include "imaging/image_search.h"
#include "tests/support/kernel_levels.h"

namespace {

constexpr size_t kHeaderBytes = 12;
constexpr size_t kPaletteBytes = 16;

struct Case {
    int32_t width, height, stride, pixelBytes;
    bool topDown;
    int32_t origin;
    int32_t tolerance;
    CenterPoint center;
    std::vector<uint8_t> bytes;
    ImageTemplate image;
};

int32_t ToleranceOf(uint8_t mode, uint8_t raw) {
    switch (mode % 4) {
        case 0:
            return raw % 4;
        case 1:
            return raw;
        case 2:
            return 250 + raw % 12;  // around "every pixel"
        default:
            return raw % 2 ? INT32_MAX : -1 - raw % 3;
    }
}

size_t OffsetOf(const Case& c, int32_t x, int32_t y) {
    const size_t row = static_cast<size_t>(c.topDown ? y : c.height - 1 - y);
    return row * c.stride + static_cast<size_t>(c.pixelBytes) * x;
}

int32_t ColorOf(const uint8_t* pixel) { return pixel[0] << 16 | pixel[1] << 8 | pixel[2]; }

// Entry `n` of a stream of `bits`-bit choices after `from`, 0 past the end.
uint32_t Choice(const uint8_t* data, size_t size, size_t from, size_t n, int bits) {
    const size_t bit = n * bits;
    if (from + bit / 8 >= size) return 0;
    return (data[from + bit / 8] >> (bit % 8)) & ((1u << bits) - 1);
}

Case Decode(const uint8_t* data, size_t size) {
    Case c = {};
    c.width = data[0] % 40;
    c.height = data[1] % 40;
    const uint8_t flags = data[4];
    c.pixelBytes = flags & 4 ? 4 : 3;
    c.stride = ((c.width * c.pixelBytes + 3) & ~3) + (flags & 3);
    c.topDown = flags & 8;
    c.origin = flags & 16 ? Center : TopLeft;
    c.tolerance = ToleranceOf(data[7], data[8]);
    const int8_t dx = static_cast<int8_t>(data[9]), dy = static_cast<int8_t>(data[10]);
    c.center = {(c.width - 1 + (flags & 32 ? dx : 0)) * 0.5,
                (c.height - 1 + (flags & 32 ? dy : 0)) * 0.5};

    const uint8_t* palette = data + kHeaderBytes;
    c.bytes.assign(static_cast<size_t>(c.stride) * c.height, 0);
    for (int32_t row = 0; row < c.height; ++row) {
        uint8_t* line = c.bytes.data() + static_cast<size_t>(row) * c.stride;
        for (int32_t i = c.width * c.pixelBytes; i < c.stride; ++i) line[i] = palette[i % 3];
    }
    const size_t pixelsFrom = kHeaderBytes + kPaletteBytes;
    const size_t spanPixels = static_cast<size_t>(c.width) * c.height;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t n = static_cast<size_t>(y) * c.width + x;
            const uint32_t entry = Choice(data, size, pixelsFrom, n, 2);
            std::memcpy(c.bytes.data() + OffsetOf(c, x, y), palette + 4 * entry, c.pixelBytes);
        }
    }

    ImageTemplate& t = c.image;
    t.width = data[2] % 12;
    t.height = data[3] % 12;
    const size_t templateFrom = pixelsFrom + (spanPixels * 2 + 7) / 8;
    const bool cut =
        (flags & 64) && t.width <= c.width && t.height <= c.height && t.width > 0 && t.height > 0;
    const int32_t cutX = cut ? data[5] % (c.width - t.width + 1) : 0;
    const int32_t cutY = cut ? data[6] % (c.height - t.height + 1) : 0;
    const size_t templatePixels = static_cast<size_t>(t.width) * t.height;
    FUZZ_CHECK(t.pixels.assign(templatePixels, 0) && t.compared.assign(templatePixels, 0));
    for (int32_t y = 0; y < t.height; ++y) {
        for (int32_t x = 0; x < t.width; ++x) {
            const uint32_t choice =
                Choice(data, size, templateFrom, static_cast<size_t>(y) * t.width + x, 4);
            const uint8_t* pixel =
                cut ? c.bytes.data() + OffsetOf(c, cutX + x, cutY + y) : palette + 4 * (choice & 3);
            const size_t i = static_cast<size_t>(y) * t.width + x;
            t.pixels[i] = ColorOf(pixel);
            t.compared[i] = !(flags & 128) || !(choice & 4);
        }
    }
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes + kPaletteBytes) return -1;  // not worth keeping
    const Case c = Decode(data, size);
    const ExactPixels pixels =
        ExactSpan(c.bytes, c.width, c.height, c.stride, c.pixelBytes, c.topDown);
    const PixelSpan& span = pixels.span;

    const std::vector<KernelLevel> levels = KernelLevelsHere();
    if (c.origin == TopLeft) {
        const ScanResult expected = FindImageTopLeftReference(span, c.image, c.tolerance);
        FUZZ_CHECK(Same(FindImageTopLeft(span, c.image, c.tolerance), expected));
        for (const KernelLevel& level : levels) {
            const ImageSearchKernels& k = LayoutOf(level, span).imageSearch;
            FUZZ_CHECK(Same(FindImageTopLeftWith(k, span, c.image, c.tolerance), expected));
        }
    } else {
        const ScanResult expected = FindImageCenterReference(span, c.image, c.tolerance, c.center);
        FUZZ_CHECK(Same(FindImageCenter(span, c.image, c.tolerance, c.center), expected));
        for (const KernelLevel& level : levels) {
            const ImageSearchKernels& k = LayoutOf(level, span).imageSearch;
            FUZZ_CHECK(
                Same(FindImageCenterWith(k, span, c.image, c.tolerance, c.center), expected));
        }
    }

    const int32_t color = ColorOf(data + kHeaderBytes);
    const int64_t count = CountColorReference(span, color, c.tolerance);
    FUZZ_CHECK(CountSpanColor(span, color, c.tolerance) == count);
    for (const KernelLevel& level : levels)
        FUZZ_CHECK(LayoutOf(level, span).count(span, color, c.tolerance) == count);

    // The checksum of the pixels' blue, green and red, gathered here one by one.
    std::vector<uint8_t> bgr;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            const uint8_t* pixel = c.bytes.data() + OffsetOf(c, x, y);
            bgr.insert(bgr.end(), pixel, pixel + 3);
        }
    }
    const uint32_t crc = Crc32Reference(0, bgr.data(), bgr.size());
    FUZZ_CHECK(PixelChecksum(span) == crc);
    for (const KernelLevel& level : levels) {
        FUZZ_CHECK(ChecksumWith(span, level.kernels.crc, level.kernels.quadsCrc) == crc);
        FUZZ_CHECK(level.kernels.crc(0, bgr.data(), bgr.size()) == crc);
    }
    return 0;
}
