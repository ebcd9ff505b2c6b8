// The console's picture files: checksums against their published values,
// the BMP layout byte by byte, and the turn from the pixel buffer's
// bottom-up blue-green-red rows. (Whole PNG files are read back by a
// standard decoder in the Windows tests.)
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/test_image.h"
#include "tools/host/bmp_encoder.h"
#include "tools/host/png_encoder.h"
#include "tools/host/rgb_image.h"

namespace {

const uint8_t* Bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text); }

uint32_t LittleEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

TEST(PictureFileTest, ChecksumsMatchTheirStandards) {
    EXPECT_EQ(0xCBF43926u, Crc32(Bytes("123456789"), 9));
    EXPECT_EQ(0u, Crc32(nullptr, 0));
    // Continuing a CRC is the same as taking it in one go.
    EXPECT_EQ(Crc32(Bytes("123456789"), 9), Crc32(Bytes("6789"), 4, Crc32(Bytes("12345"), 5)));
    EXPECT_EQ(0x11E60398u, Adler32(Bytes("Wikipedia"), 9));
    EXPECT_EQ(1u, Adler32(nullptr, 0));
    // Long runs of 0xFF are where a missing modulo step overflows.
    const std::vector<uint8_t> ones(100000, 0xFF);
    uint32_t a = 1, b = 0;
    for (uint8_t byte : ones) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ((b << 16) | a, Adler32(ones.data(), ones.size()));
}

TEST(PictureFileTest, ImageFromSpanTurnsRowsUprightAndChannelsToRgb) {
    TestImage buffer(3, 2);
    buffer.Set(0, 0, 0x030201);  // 0xBBGGRR: red 01, green 02, blue 03
    buffer.Set(2, 1, 0xCCBBAA);
    const RgbImage image = ImageFromSpan(buffer.Span());
    ASSERT_EQ(3, image.width);
    ASSERT_EQ(2, image.height);
    ASSERT_EQ(18u, image.rgb.size());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), std::vector<uint8_t>(image.rgb.begin(), image.rgb.begin() + 3));
    EXPECT_EQ((std::vector<uint8_t>{0xAA, 0xBB, 0xCC}),
              std::vector<uint8_t>(image.rgb.end() - 3, image.rgb.end()));
}

TEST(PictureFileTest, BmpIsBottomUpBgrWithRowsPaddedToFour) {
    RgbImage image;
    image.width = 3;
    image.height = 2;
    image.rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9,  // top row
                 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const std::vector<uint8_t> file = EncodeBmp(image);
    const size_t stride = 12;  // 9 bytes of pixels, 3 of padding
    ASSERT_EQ(54 + 2 * stride, file.size());
    EXPECT_EQ('B', file[0]);
    EXPECT_EQ('M', file[1]);
    EXPECT_EQ(file.size(), LittleEndian32(file, 2));
    EXPECT_EQ(54u, LittleEndian32(file, 10));
    EXPECT_EQ(40u, LittleEndian32(file, 14));
    EXPECT_EQ(3u, LittleEndian32(file, 18));
    EXPECT_EQ(2u, LittleEndian32(file, 22));
    EXPECT_EQ(24, file[28]);
    const std::vector<uint8_t> pixels(file.begin() + 54, file.end());
    EXPECT_EQ((std::vector<uint8_t>{12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,  // bottom row first
                                    3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0}),
              pixels);
}

TEST(PictureFileTest, NothingToWriteForAnImageWithoutPixels) {
    EXPECT_TRUE(EncodePng(RgbImage{}).empty());
    EXPECT_TRUE(EncodeBmp(RgbImage{}).empty());
    RgbImage line;
    line.width = 5;
    EXPECT_TRUE(EncodePng(line).empty());
}

TEST(PictureFileTest, PngChunksCarryTheirCrc) {
    RgbImage image;
    image.width = 2;
    image.height = 1;
    image.rgb = {255, 0, 0, 0, 0, 255};
    const std::vector<uint8_t> file = EncodePng(image);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(0, std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8));
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = (file[at] << 24) | (file[at + 1] << 16) | (file[at + 2] << 8) | file[at + 3];
        ASSERT_LE(at + 12 + length, file.size());
        types.emplace_back(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const size_t crcAt = at + 8 + length;
        const uint32_t crc = (file[crcAt] << 24) | (file[crcAt + 1] << 16) | (file[crcAt + 2] << 8) |
                             static_cast<uint32_t>(file[crcAt + 3]);
        EXPECT_EQ(Crc32(&file[at + 4], length + 4), crc) << types.back();
        at = crcAt + 4;
    }
    EXPECT_EQ((std::vector<std::string>{"IHDR", "IDAT", "IEND"}), types);
}

}  // namespace
