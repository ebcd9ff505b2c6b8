// The console's picture files: names that Windows opens as devices, the BMP
// layout byte by byte, the turn from
// the pixel buffer's bottom-up blue-green-red rows, cuts and marks. (Whole
// PNG and BMP files are read back by a standard decoder in the Windows tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/test_image.h"
#include "tools/host/pictures/bmp_encoder.h"
#include "tools/host/pictures/picture_file.h"
#include "tools/host/pictures/png_encoder.h"
#include "tools/host/pictures/rgb_image.h"

namespace {

// Puts the bytes together itself, so the host's byte order and the alignment of `at` play no part.
// The top byte is widened before its shift, since a promoted int of 128 or more shifted by 24
// would reach the sign bit. Four bytes must remain from `at`: operator[] does not check.
uint32_t LittleEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

TEST(PictureFileTest, ImageFromSpanTurnsRowsUprightAndChannelsToRgb) {
    struct Layout {
        const char* what;
        int32_t pixelBytes;
        bool topDown;
    };
    // Both layouts hold the same two pixels and must give the same image, so row order and pixel
    // size leave no trace in the result.
    for (const Layout& layout : {Layout{"converted: 3 bytes, bottom-up", 3, false},
                                 Layout{"in place: 4 bytes, top-down", 4, true}}) {
        TestImage buffer(3, 2, 0, 0x77, layout.pixelBytes, layout.topDown);
        buffer.Set(0, 0, 0x030201);  // 0xBBGGRR: red 01, green 02, blue 03
        buffer.Set(2, 1, 0xCCBBAA);
        const RgbImage image = ImageFromSpan(buffer.Span());
        ASSERT_EQ(3, image.width) << layout.what;
        ASSERT_EQ(2, image.height) << layout.what;
        // 3 x 2 pixels at 3 bytes each: rows follow one another without padding, and a fourth
        // source byte is dropped.
        ASSERT_EQ(18u, image.rgb.size()) << layout.what;
        EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}),
                  std::vector<uint8_t>(image.rgb.begin(), image.rgb.begin() + 3))
            << layout.what;
        // Pixel (2, 1) is the last one, so 0xCCBBAA ends the array as AA, BB, CC; with the rows
        // left upside down it would end the first row instead.
        EXPECT_EQ((std::vector<uint8_t>{0xAA, 0xBB, 0xCC}),
                  std::vector<uint8_t>(image.rgb.end() - 3, image.rgb.end()))
            << layout.what;
    }
}

TEST(PictureFileTest, BmpIsBottomUpBgrWithRowsPaddedToFour) {
    RgbImage image;
    image.width = 3;
    image.height = 2;
    image.rgb = {1,  2,  3,  4,  5,  6,  7,  8,  9,  // top row
                 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const std::vector<uint8_t> file = EncodeBmp(image);
    const size_t stride = 12;  // 9 bytes of pixels, 3 of padding
    // 14 bytes of file header and 40 of info header precede the pixels: 54 + 24 = 78. The
    // assertion stops the test here on a short file, because the reads below are unchecked.
    ASSERT_EQ(54 + 2 * stride, file.size());
    EXPECT_EQ('B', file[0]);
    EXPECT_EQ('M', file[1]);
    EXPECT_EQ(file.size(), LittleEndian32(file, 2));
    EXPECT_EQ(54u, LittleEndian32(file, 10));
    EXPECT_EQ(40u, LittleEndian32(file, 14));
    EXPECT_EQ(3u, LittleEndian32(file, 18));
    // The height is stored positive, which tells a BMP reader that the bottom row comes first; a
    // top-down file would hold -2.
    EXPECT_EQ(2u, LittleEndian32(file, 22));
    EXPECT_EQ(24, file[28]);
    const std::vector<uint8_t> pixels(file.begin() + 54, file.end());
    EXPECT_EQ(
        (std::vector<uint8_t>{12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,  // bottom row first
                              3,  2,  1,  6,  5,  4,  9,  8,  7,  0, 0, 0}),
        pixels);
}

TEST(PictureFileTest, NothingToWriteForAnImageWithoutPixels) {
    EXPECT_TRUE(EncodePng(RgbImage{}).empty());
    EXPECT_TRUE(EncodeBmp(RgbImage{}).empty());
    RgbImage line;
    // With only the width set there are still no rows, so a check of the width alone would not be
    // enough.
    line.width = 5;
    EXPECT_TRUE(EncodePng(line).empty());
}

TEST(PictureFileTest, PngStartsWithItsSignatureAndSize) {
    RgbImage image;
    image.width = 2;
    image.height = 1;
    image.rgb = {255, 0, 0, 0, 0, 255};
    const std::vector<uint8_t> file = EncodePng(image);
    // The signature takes 8 bytes and the whole IHDR chunk 25: length 4, name 4, data 13, checksum
    // 4.
    ASSERT_GE(file.size(), 33u);
    // Compared by length, as the literal holds NULs that would end a string comparison early.
    EXPECT_EQ(0, std::memcmp(file.data(), "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    // Width 2 and height 1 as big-endian 32-bit numbers, then 8 bits per channel and colour type
    // 2, which is RGB without alpha.
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 2, 0, 0, 0, 1, 8, 2}),
              std::vector<uint8_t>(file.begin() + 16, file.begin() + 26));
}

// A 4 x 3 image whose pixel (x, y) is {x, y, 7}.
RgbImage Numbered() {
    RgbImage image;
    image.width = 4;
    image.height = 3;
    // The counters are uint8_t so that {x, y, 7} needs no narrowing. The constant 7 keeps pixel
    // (0, 0) distinct from the black that fills a cut beyond the image.
    for (uint8_t y = 0; y < 3; ++y)
        for (uint8_t x = 0; x < 4; ++x) image.rgb.insert(image.rgb.end(), {x, y, 7});
    return image;
}

std::vector<uint8_t> PixelAt(const RgbImage& image, int32_t x, int32_t y) {
    // Rows are unpadded, so in a 4-wide image pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    // The caller keeps x and y inside the image.
    const auto at = image.rgb.begin() + (static_cast<size_t>(y) * image.width + x) * 3;
    return std::vector<uint8_t>(at, at + 3);
}

TEST(PictureFileTest, CropIsBlackBeyondTheImage) {
    const RgbImage image = Numbered();
    const struct {
        int32_t left, top, right, bottom;
    } rects[] = {
        {0, 0, 4, 3},   {1, 1, 3, 2}, {-2, -1, 2, 1}, {3, 2, 6, 5},
        {-1, -1, 5, 4}, {5, 0, 8, 3}, {0, -9, 4, -7}, {-2147483647 - 1, 0, -2147483647, 1},
    };
    for (const auto& r : rects) {
        const RgbImage cut = CropImage(image, r.left, r.top, r.right, r.bottom);
        // The cut keeps the full size asked for, even where it misses the image, and the pixel
        // loops below rely on that size.
        ASSERT_EQ(r.right - r.left, cut.width) << r.left << "," << r.top;
        ASSERT_EQ(r.bottom - r.top, cut.height);
        for (int32_t y = 0; y < cut.height; ++y) {
            for (int32_t x = 0; x < cut.width; ++x) {
                // Maps a pixel of the cut back to the image: in {-2, -1, 2, 1}, cut pixel (2, 1)
                // is image pixel (0, 0), while (1, 1) falls at x = -1 and must be black.
                const int64_t ix = int64_t{r.left} + x, iy = int64_t{r.top} + y;
                const bool inside = ix >= 0 && iy >= 0 && ix < 4 && iy < 3;
                const std::vector<uint8_t> expected =
                    inside ? std::vector<uint8_t>{uint8_t(ix), uint8_t(iy), 7}
                           : std::vector<uint8_t>{0, 0, 0};
                EXPECT_EQ(expected, PixelAt(cut, x, y))
                    << "rect " << r.left << "," << r.top << " pixel " << x << "," << y;
            }
        }
    }
    // Empty, reversed and over-large rectangles give nothing.
    EXPECT_EQ(0, CropImage(image, 2, 0, 2, 3).width);
    EXPECT_EQ(0, CropImage(image, 3, 0, 1, 3).width);
    EXPECT_EQ(0, CropImage(image, -2147483647 - 1, 0, 2147483647, 2).width);
    // Edges far beyond 32 bits: black, and no sum of edges overflows.
    const RgbImage far = CropImage(image, INT64_MIN, INT64_MAX - 1, INT64_MIN + 2, INT64_MAX);
    EXPECT_EQ(2, far.width);
    // The edges differ by 2 across and 1 down, so two black pixels of 3 bytes remain.
    EXPECT_EQ(std::vector<uint8_t>(6, 0), far.rgb);
}

// The size check, exact for any edges: sides of 2^32 - 1, as
// -2147483648,-2147483648,2147483647,2147483647 gives, multiply beyond 64 bits.
TEST(PictureFileTest, CropSizeIsCheckedWithoutOverflow) {
    uint64_t width = 0, height = 0;
    EXPECT_FALSE(CropFits(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, &width, &height));
    // The sides are reported even when the cut is refused, so a caller can name the size that was
    // too large.
    EXPECT_EQ(4294967295u, width);
    EXPECT_EQ(4294967295u, height);
    EXPECT_FALSE(CropFits(INT64_MIN, 0, INT64_MAX, 1, &width, &height));
    // INT64_MAX - INT64_MIN is 2^64 - 1, which only an unsigned 64-bit width can hold.
    EXPECT_EQ(UINT64_MAX, width);
    EXPECT_EQ(1u, height);
    // 8192 x 8192 = 67108864 pixels still fit; one more row, 67117056 pixels, does not. The size
    // outputs may be left out.
    EXPECT_TRUE(CropFits(-4096, 0, 4096, 8192));
    EXPECT_FALSE(CropFits(-4096, 0, 4096, 8193));
    EXPECT_FALSE(CropFits(5, 0, 5, 9, &width, &height));
    EXPECT_EQ(0u, width);
    EXPECT_FALSE(CropFits(0, 9, 5, 0));
}

TEST(PictureFileTest, MarkRingsThePixelAndKeepsItsBlock) {
    RgbImage image;
    image.width = 12;
    image.height = 9;
    image.rgb.assign(12 * 9 * 3, 100);
    MarkPixel(&image, 5, 4);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            // The larger of the two distances makes square rings: around (5, 4), white runs along
            // the edge of x 3 to 7, y 2 to 6, and black one pixel further out. The 3 x 3 block in
            // the middle keeps its shade.
            const int32_t ring = std::max(std::abs(x - 5), std::abs(y - 4));
            const uint8_t shade = ring == 2 ? 255 : ring == 3 ? 0 : 100;
            EXPECT_EQ(std::vector<uint8_t>(3, shade), PixelAt(image, x, y)) << x << "," << y;
        }
    }
    // At a corner, and far outside: only what lies in the image changes.
    RgbImage corner = Numbered();
    MarkPixel(&corner, 0, 0);
    EXPECT_EQ((std::vector<uint8_t>{255, 255, 255}), PixelAt(corner, 2, 1));
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0}), PixelAt(corner, 3, 0));
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 7}), PixelAt(corner, 1, 1));
    const RgbImage untouched = Numbered();
    RgbImage far = Numbered();
    // Reaching 3 pixels out from these coordinates would leave the 32-bit range, so the ring's
    // edges must not wrap back into the image.
    MarkPixel(&far, -2147483647 - 1, 2147483647);
    EXPECT_EQ(untouched.rgb, far.rgb);
}

// Names that Windows opens as a device, in any case, with any extension, as
// the last component of a path; and names that only look like one.
TEST(PictureFileTest, DeviceNamesAreTold) {
    const struct {
        const char* path;
        const char* device;
    } cases[] = {
        {"NUL.png", "NUL"},       {"nul.PNG", "NUL"},
        {"Con.bmp", "CON"},       {"prn.x.png", "PRN"},
        {"AUX.bmp", "AUX"},       {"COM1.png", "COM1"},
        {"lpt9.bmp", "LPT9"},     {"dir\\nul.png", "NUL"},
        {"a/b/Com3.png", "COM3"}, {"C:nul.png", "NUL"},
        {"NUL .png", "NUL"},      {"nul", "NUL"},
        {"null.png", ""},         {"anul.png", ""},
        {"nul\\x.png", ""},       {"COM0.png", ""},
        {"COM10.png", ""},        {"LPT.png", ""},
        {"CONSOLE.png", ""},      {".png", ""},
        {"x.nul.png", ""},
    };
    // An empty string means no device. The name runs from the last slash, backslash or colon to
    // the first dot, without trailing blanks: prn.x.png gives PRN, but x.nul.png gives only x.
    for (const auto& c : cases) EXPECT_EQ(c.device, DeviceNameOf(c.path)) << c.path;
}

}  // namespace
