// The CRC against zlib's own, on random bytes of every length up to a few
// blocks and at every alignment. Native only: the module carries no zlib.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "imaging/checksum.h"
#include "tests/support/kernel_levels.h"

namespace {

TEST(ChecksumAgainstZlib, RandomBytes) {
    std::mt19937 random(25);
    std::vector<uint8_t> bytes(4096 + 16);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    for (size_t count = 0; count <= 300; ++count) {
        for (size_t start = 0; start < 16; ++start) {
            const uint32_t seed = count % 3 == 0 ? 0 : static_cast<uint32_t>(random());
            const uint32_t want = crc32(seed, bytes.data() + start, static_cast<uInt>(count));
            ASSERT_EQ(Crc32Reference(seed, bytes.data() + start, count), want)
                << count << " bytes from " << start;
            for (const KernelLevel& level : KernelLevelsHere())
                ASSERT_EQ(level.kernels.crc(seed, bytes.data() + start, count), want)
                    << level.name << ": " << count << " bytes from " << start;
        }
    }
    EXPECT_EQ(Crc32(0, bytes.data(), bytes.size()),
              crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace
