// Decoded rows and a transparent colour made into a template, against a
// plain model of what each pixel becomes; and the template found in the
// rows it was made of, at their corner, with any tolerance. The rows are
// allocated to their exact size, so that AddressSanitizer sees a read past
// them.
//
// Input: width, height, a flags byte (bits 0-2 extra bytes after each row,
// bit 3 rows given bottom-up through a negative stride, bit 4 a transparent
// colour), the transparent colour's blue, green, red and high byte, a
// tolerance byte; then the rows' bytes (four a pixel: blue, green, red,
// alpha, and the extra bytes), 0 past the input.
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_check.h"
#include "imaging/image_template.h"

namespace {

constexpr size_t kHeaderBytes = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return -1;
    const int32_t width = data[0] % 48, height = data[1] % 48;
    const uint8_t flags = data[2];
    const int32_t stride = 4 * width + (flags & 7);
    const bool bottomUp = flags & 8;
    const int32_t transparent =
        flags & 16
            ? static_cast<int32_t>((data[6] & 0x7Fu) << 24 | data[3] << 16 | data[4] << 8 | data[5])
            : kNoTransparentColor;
    const int32_t tolerance = data[7];
    const size_t bytes = static_cast<size_t>(stride) * height;
    const std::unique_ptr<uint8_t[]> rows(new uint8_t[bytes > 0 ? bytes : 1]);
    const size_t given = size - kHeaderBytes < bytes ? size - kHeaderBytes : bytes;
    std::memset(rows.get(), 0, bytes);
    std::memcpy(rows.get(), data + kHeaderBytes, given);
    // The top row first, as the decoder hands them over either way.
    const uint8_t* top =
        bottomUp && height > 0 ? rows.get() + static_cast<size_t>(height - 1) * stride : rows.get();
    const ptrdiff_t step = bottomUp ? -stride : stride;
    ImageTemplate t;
    FUZZ_CHECK(TemplateFromBgra(top, width, height, step, transparent, &t));

    FUZZ_CHECK(t.width == width && t.height == height);
    FUZZ_CHECK(t.pixels.size() == static_cast<size_t>(width) * height);
    FUZZ_CHECK(t.compared.size() == t.pixels.size());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = top + y * step + 4 * x;
            const size_t i = static_cast<size_t>(y) * width + x;
            const int32_t color = p[0] << 16 | p[1] << 8 | p[2];
            FUZZ_CHECK(t.pixels[i] == color);
            const bool clear = p[3] == 0 || (transparent >= 0 && color == (transparent & 0xFFFFFF));
            FUZZ_CHECK(t.compared[i] == !clear);
        }
    }
    // The rows as four-byte pixels of a span, the alpha a byte no search reads.
    if (width > 0 && height > 0) {
        const PixelSpan span = {top, width, height, static_cast<int32_t>(step), 4};
        const ScanResult at = FindImageTopLeft(span, t, tolerance);
        FUZZ_CHECK(at.x == 0 && at.y == 0);
        const ScanResult near = FindImageCenter(span, t, tolerance, CenterOf(span));
        FUZZ_CHECK(near.x == 0 && near.y == 0);
    }
    return 0;
}
