// Every kernel this processor runs against the plain reference scan, on random and
// adversarial pixels of three and of four bytes in rows stored either way up:
// every width up to four
// blocks and a tail, padded rows whose padding would match, fourth bytes that
// would match, channels on and just off their bounds, centres on, between and
// beyond the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "imaging/color_scan.h"
#include "tests/support/scan_kernels.h"
#include "tests/support/test_image.h"

namespace {

// The image's own centre, and a centre anywhere from well left of and above
// it to well right of and below it, on a pixel or half-way between two.
std::vector<CenterPoint> CentersFor(const TestImage& image, std::mt19937& random) {
    auto somewhere = [&](int32_t extent) {
        const int32_t reach = 2 * extent + 8;
        return (static_cast<int32_t>(random() % (2 * reach + 1)) - reach) * 0.5 +
               (extent - 1) * 0.5;
    };
    return {CenterOf(image.Span()), {somewhere(image.width()), somewhere(image.height())}};
}

void ExpectSameAsReference(const TestImage& image, const ChannelWindow& window,
                           const std::vector<CenterPoint>& centers, const std::string& label) {
    for (const LevelScan& k : ScanKernelsHere(image.Span())) {
        for (const CenterPoint& c : centers) {
            const ScanResult want = k.Reference(image.Span(), window, c);
            const ScanResult got = k.Run(image.Span(), window, c);
            ASSERT_TRUE(got.x == want.x && got.y == want.y)
                << k.name << " " << label << " centre (" << c.x << ", " << c.y << "): (" << got.x
                << ", " << got.y << ") instead of (" << want.x << ", " << want.y << ")";
        }
    }
}

// Four-byte pixels' fourth bytes, as the window may leave them: anything, and
// often a byte of the target, which a scan reading it would take for a channel.
void ScrambleFourthBytes(TestImage* image, int32_t color, std::mt19937& random) {
    for (int32_t y = 0; y < image->height(); ++y) {
        for (int32_t x = 0; x < image->width(); ++x) {
            const uint32_t r = random();
            image->SetFourthByte(x, y,
                                 static_cast<uint8_t>(r % 2 ? color >> (8 * (r % 3)) : r >> 8));
        }
    }
}

const int32_t kPixelSizes[] = {3, 4};

class PixelMaker {
public:
    PixelMaker(int32_t color, int32_t tolerance, uint32_t seed)
        : channels_{(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF},
          tolerance_(tolerance > 255 ? 255 : tolerance),
          random_(seed) {}

    // All channels on or inside their bounds.
    int32_t Matching() { return Compose(-1); }
    // Exactly one channel one step outside its bounds, where the byte range
    // leaves room for that; otherwise a match.
    int32_t NearMiss() { return Compose(static_cast<int>(random_() % 3)); }
    // Each channel in or out by chance.
    int32_t Mixed() {
        int32_t pixel = 0;
        for (int c = 0; c < 3; ++c) pixel = pixel << 8 | (random_() % 3 ? Inside(c) : Outside(c));
        return pixel;
    }
    uint32_t Next() { return random_(); }

private:
    int32_t Compose(int failing) {
        int32_t pixel = 0;
        for (int c = 0; c < 3; ++c) pixel = pixel << 8 | (c == failing ? Outside(c) : Inside(c));
        return pixel;
    }
    int32_t Inside(int c) {
        const int32_t v = channels_[c] + (static_cast<int32_t>(random_() % 3) - 1) * tolerance_;
        return v < 0 ? 0 : v > 255 ? 255 : v;
    }
    int32_t Outside(int c) {
        const int32_t below = channels_[c] - tolerance_ - 1;
        const int32_t above = channels_[c] + tolerance_ + 1;
        if (below >= 0 && (above > 255 || random_() % 2)) return below;
        return above <= 255 ? above : Inside(c);
    }

    int32_t channels_[3];  // blue, green, red
    int32_t tolerance_;
    std::mt19937 random_;
};

const int32_t kTolerances[] = {0, 1, 25, 254, 255, 256, 100000, INT32_MAX};

// Bits 24 to 30 of a colour now and then, which the scans must ignore.
int32_t RandomColor(PixelMaker& random, bool gray) {
    const int32_t high = static_cast<int32_t>(random.Next() % 2 ? (random.Next() & 0x7F) << 24 : 0);
    const int32_t v = static_cast<int32_t>(random.Next() & 0xFF);
    const int32_t low = gray ? v * 0x010101 : static_cast<int32_t>(random.Next() & 0xFFFFFF);
    return high | low;
}

TEST(ColorScanKernels, EveryWidthPaddingAndTolerance) {
    PixelMaker seeds(0, 0, 7);
    std::mt19937 random(17);
    for (int32_t w = 1; w <= 67; ++w) {
        for (int32_t padding : {0, 1, 2, 3, 5}) {
            for (int32_t tolerance : kTolerances) {
                for (int mode = 0; mode < 6; ++mode) {
                    const int32_t pixelBytes = kPixelSizes[mode / 3];
                    // A gray target with padding bytes of its own value: three
                    // padding bytes read as a pixel would match.
                    const bool gray = seeds.Next() % 2;
                    const int32_t color = RandomColor(seeds, gray);
                    PixelMaker pixels(color, tolerance, seeds.Next());
                    const int32_t h = 1 + static_cast<int32_t>(seeds.Next() % 5);
                    TestImage image(w, h, padding, static_cast<uint8_t>(color), pixelBytes,
                                    random() % 2);
                    if (pixelBytes == 4) ScrambleFourthBytes(&image, color, random);
                    for (int32_t y = 0; y < h; ++y)
                        for (int32_t x = 0; x < w; ++x)
                            image.Set(x, y, mode % 3 == 2 ? pixels.Mixed() : pixels.NearMiss());
                    // Mode 0: no match anywhere. Mode 1: a few, often at a row's
                    // ends, next to the padding.
                    if (mode % 3 == 1) {
                        for (uint32_t m = pixels.Next() % 3 + 1; m > 0; --m) {
                            const uint32_t where = pixels.Next() % 3;
                            const int32_t x = where == 0 ? 0
                                              : where == 1
                                                  ? w - 1
                                                  : static_cast<int32_t>(pixels.Next() % w);
                            image.Set(x, static_cast<int32_t>(pixels.Next() % h),
                                      pixels.Matching());
                        }
                    }
                    ExpectSameAsReference(
                        image, MakeChannelWindow(color, tolerance), CentersFor(image, random),
                        std::to_string(w) + "x" + std::to_string(h) + "x" +
                            std::to_string(pixelBytes) + " padding " + std::to_string(padding) +
                            " tolerance " + std::to_string(tolerance) + " mode " +
                            std::to_string(mode));
                }
            }
        }
    }
}

// Bounds that no colour and tolerance give: beyond the byte range on either
// side, crossed so that a channel admits nothing, or a single value in some
// channels only.
TEST(ColorScanKernels, ArbitraryChannelWindows) {
    std::mt19937 random(11);
    auto bound = [&] { return static_cast<int32_t>(random() % 900) - 300; };
    for (int round = 0; round < 3000; ++round) {
        ChannelWindow window;
        const std::pair<int32_t*, int32_t*> channels[] = {{&window.blueLow, &window.blueHigh},
                                                          {&window.greenLow, &window.greenHigh},
                                                          {&window.redLow, &window.redHigh}};
        for (auto [low, high] : channels) {
            *low = random() % 4 ? static_cast<int32_t>(random() % 256) : bound();
            const uint32_t kind = random() % 8;  // one value, a range, or crossed
            *high = kind < 3   ? *low
                    : kind < 7 ? *low + static_cast<int32_t>(random() % 200)
                               : bound();
        }
        // Bytes on, just inside and just outside the bounds, or anywhere.
        auto byte = [&](int32_t low, int32_t high) {
            const int32_t near[] = {low - 1, low, high, high + 1, static_cast<int32_t>(random())};
            return near[random() % 5] & 0xFF;
        };
        const int32_t w = 1 + static_cast<int32_t>(random() % 40);
        const int32_t h = 1 + static_cast<int32_t>(random() % 4);
        TestImage image(w, h, static_cast<int32_t>(random() % 4), static_cast<uint8_t>(random()),
                        kPixelSizes[round % 2], round % 4 >= 2);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                int32_t pixel = 0;
                for (auto [low, high] : channels) pixel = pixel << 8 | byte(*low, *high);
                image.Set(x, y, pixel);
            }
        }
        ExpectSameAsReference(image, window, CentersFor(image, random),
                              "round " + std::to_string(round));
    }
}

// Full-size rows with a handful of matches: the centre box narrows many times
// across blocks, and the walks start and end inside blocks.
TEST(ColorScanKernels, WideSparseImages) {
    PixelMaker seeds(0, 0, 13);
    std::mt19937 random(19);
    for (int round = 0; round < 120; ++round) {
        const int32_t w = 1900 + static_cast<int32_t>(seeds.Next() % 40);
        const int32_t h = 1 + static_cast<int32_t>(seeds.Next() % 30);
        const int32_t tolerance = kTolerances[(round / 2) % 4];
        const int32_t color = RandomColor(seeds, false);
        PixelMaker pixels(color, tolerance, seeds.Next());
        TestImage image(w, h, static_cast<int32_t>(seeds.Next() % 4), 0, kPixelSizes[round % 2],
                        round % 4 >= 2);
        if (round % 2) ScrambleFourthBytes(&image, color, random);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) image.Set(x, y, pixels.NearMiss());
        for (uint32_t m = pixels.Next() % 12; m > 0; --m) {
            image.Set(static_cast<int32_t>(pixels.Next() % w),
                      static_cast<int32_t>(pixels.Next() % h), pixels.Matching());
        }
        ExpectSameAsReference(image, MakeChannelWindow(color, tolerance), CentersFor(image, random),
                              "round " + std::to_string(round));
    }
}

}  // namespace
