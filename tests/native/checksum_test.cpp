#include "imaging/checksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/support/kernel_levels.h"
#include "tests/support/test_image.h"

namespace {

uint32_t Crc32Of(const std::string& text) {
    return Crc32(0, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(Checksum, KnownValues) {
    EXPECT_EQ(Crc32Of(""), 0u);
    EXPECT_EQ(Crc32Of("a"), 0xE8B7BE43u);
    EXPECT_EQ(Crc32Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32Of("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(Crc32Of(std::string(32, '\0')), 0x190A55ADu);
    EXPECT_EQ(Crc32Of(std::string(32, '\xFF')), 0xFF6CAB0Bu);
}

// Carried on from any split, the CRC of the whole.
TEST(Checksum, CarriesOn) {
    const std::string text = "Pixels of a covered window, checked again and again.";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t split = 0; split <= text.size(); ++split)
        EXPECT_EQ(Crc32(Crc32(0, bytes, split), bytes + split, text.size() - split), Crc32Of(text));
}

// Every kernel this processor runs against the table's, on every length up
// to a few folds of the widest and at every alignment.
TEST(Checksum, KernelsAgree) {
    std::mt19937 random(26);
    std::vector<uint8_t> bytes(1100);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    for (const KernelLevel& level : KernelLevelsHere()) {
        for (size_t count = 0; count <= 1024; ++count) {
            const size_t start = count % 16;
            const auto seed = static_cast<uint32_t>(random());
            ASSERT_EQ(level.kernels.crc(seed, bytes.data() + start, count),
                      Crc32Reference(seed, bytes.data() + start, count))
                << level.name << ": " << count << " bytes from " << start;
        }
    }
}

// The same pixels give the same CRC in either layout and row order, with any
// padding and fourth bytes, through every kernel this processor runs: that of
// their blue, green, red bytes in reading order. The widths cover each
// kernel's folds, whole and with every kind of remainder.
TEST(Checksum, PixelsInEveryLayoutGiveTheirBytesCrc) {
    std::mt19937 random(24);
    for (int32_t w :
         {1, 2, 7, 8, 9, 15, 16, 17, 63, 64, 65, 127, 128, 129, 143, 511, 512, 513, 1100}) {
        const int32_t h = 1 + static_cast<int32_t>(random() % 4);
        std::vector<int32_t> colors(static_cast<size_t>(w) * h);
        std::string bytes;
        for (int32_t& c : colors) {
            c = static_cast<int32_t>(random() & 0xFFFFFF);
            bytes += {static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)};
        }
        for (int32_t pixelBytes : {3, 4}) {
            for (bool topDown : {false, true}) {
                TestImage image(w, h, 3, 0xA5, pixelBytes, topDown);
                for (int32_t y = 0; y < h; ++y) {
                    for (int32_t x = 0; x < w; ++x) {
                        image.Set(x, y, colors[static_cast<size_t>(y) * w + x]);
                        if (pixelBytes == 4)
                            image.SetFourthByte(x, y, static_cast<uint8_t>(random()));
                    }
                }
                EXPECT_EQ(PixelChecksum(image.Span()), Crc32Of(bytes))
                    << w << "x" << h << "x" << pixelBytes << (topDown ? " top-down" : " bottom-up");
                for (const KernelLevel& level : KernelLevelsHere()) {
                    ASSERT_EQ(ChecksumWith(image.Span(), level.kernels.crc, level.kernels.quadsCrc),
                              Crc32Of(bytes))
                        << level.name << ": " << w << "x" << h << "x" << pixelBytes;
                }
            }
        }
    }
    EXPECT_EQ(PixelChecksum(TestImage(0, 3).Span()), 0u);
}

}  // namespace
