/*
 * Builds small pictures from lists of colours, encodes them as BMP and PNG files in memory, and
 * writes those to disk on request. Each list is chosen to suit its format's depth, so that the
 * picture kept beside the bytes can serve as the exact expected result. Everything is computed
 * from indexes, so every run gets the same pictures.
 */
#include "tests/support/image_file_fixtures.h"

std::vector<int32_t> Greys(int32_t count, int32_t step) {
    std::vector<int32_t> greys;
    // The factor puts one level into all three channels. (count - 1) * step must not pass 255, or
    // it carries into the next channel: 4 levels of step 85 end at 3 * 85 = 255, white.
    for (int32_t i = 0; i < count; ++i) greys.push_back(i * step * 0x010101);
    return greys;
}

std::vector<int32_t> Colours(int32_t count) {
    std::vector<int32_t> colors;
    // The multiplier is odd, so no two indexes below 2^24 give the same 24-bit colour. The product
    // fits an int32_t for counts up to 696.
    for (int32_t i = 0; i < count; ++i) colors.push_back((i * 0x2F1B0D + 0x0A1420) & 0xFFFFFF);
    return colors;
}

namespace {

// The corners of the colour cube: what 16-bit pixels hold exactly.
const std::vector<int32_t> kCorners = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF,
                                       0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

}  // namespace

TestPicture PictureOf(const std::vector<int32_t>& colors, Alpha alpha) {
    TestPicture p = {7, 5, {}, {}};
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            const size_t i = static_cast<size_t>(y) * p.width + x;
            // Pixel 7, the first of row 1, gets 7 * 5 + 1 = 36, which among 24 colours is number
            // 12. An empty list would divide by zero.
            const size_t k = (i * 5 + static_cast<size_t>(y)) % colors.size();
            p.colors.push_back(colors[k]);
            // Value 0 makes the pixel clear, 1 half clear, and higher ones opaque. By colour this
            // is the colour's index, so equal colours always share one alpha.
            const size_t by = alpha == Alpha::ByPixel ? i % 5 : k;
            p.alpha.push_back(alpha == Alpha::Opaque || by > 1 ? 255 : by == 0 ? 0 : 128);
        }
    }
    return p;
}

std::vector<ImageFileFixture> EveryImageFormat() {
    std::vector<ImageFileFixture> f;
    for (bool topDown : {false, true}) {
        const std::string order = topDown ? " top-down" : " bottom-up";
        const struct {
            int32_t bits;
            bool bitfields;
            std::vector<int32_t> colors;
        } bmps[] = {{1, false, Colours(2)},  {4, false, Colours(16)}, {8, false, Colours(24)},
                    {16, false, kCorners},   {16, true, kCorners},    {24, false, Colours(24)},
                    {32, false, Colours(24)}};
        // No list has more colours than its depth has values: 2 for 1 bit, 16 for 4 bits.
        for (const auto& b : bmps) {
            const TestPicture p = PictureOf(b.colors);
            f.push_back({"BMP " + std::to_string(b.bits) + (b.bitfields ? " 5-6-5" : "") + order,
                         BmpFile(p, b.bits, topDown, b.bitfields), p});
        }
    }
    // Types 0 and 4 store no hue, hence greys. Below 8 bits their step is 255 / (2^depth - 1), as
    // 255 / 15 = 17 for 4 bits, so each level scales back exactly.
    const struct {
        int32_t type, depth;
        TestPicture picture;
    } pngs[] = {
        {0, 1, PictureOf(Greys(2, 255))},
        {0, 2, PictureOf(Greys(4, 85))},
        {0, 4, PictureOf(Greys(16, 17))},
        {0, 8, PictureOf(Greys(24, 11))},
        {0, 16, PictureOf(Greys(24, 11))},
        {2, 8, PictureOf(Colours(24))},
        {2, 16, PictureOf(Colours(24))},
        {3, 1, PictureOf(Colours(2))},
        {3, 2, PictureOf(Colours(4))},
        {3, 4, PictureOf(Colours(16))},
        {3, 8, PictureOf(Colours(24))},
        {3, 8, PictureOf(Colours(24), Alpha::ByColor)},
        {4, 8, PictureOf(Greys(24, 11), Alpha::ByPixel)},
        {4, 16, PictureOf(Greys(24, 11), Alpha::ByPixel)},
        {6, 8, PictureOf(Colours(24), Alpha::ByPixel)},
        {6, 16, PictureOf(Colours(24), Alpha::ByPixel)},
    };
    for (const auto& p : pngs) {
        // PictureOf({0}) is opaque throughout; the comparison with it tells the two 8-bit palette
        // fixtures apart by name.
        f.push_back({"PNG type " + std::to_string(p.type) + " " + std::to_string(p.depth) + "-bit" +
                         (p.picture.alpha != PictureOf({0}).alpha ? " alpha" : ""),
                     PngFile(p.picture, p.type, p.depth), p.picture});
    }
    return f;
}

std::vector<std::string> WriteFixtures(ScratchFolder* folder,
                                       const std::vector<ImageFileFixture>& fixtures) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < fixtures.size(); ++i) {
        // BMP and PNG files get the same extension, so the name does not give the format away. The
        // index keeps the paths distinct.
        const std::wstring name = folder->folder_ + L"\\fixture " + std::to_wstring(i) + L".img";
        folder->WriteFile(name, fixtures[i].bytes);
        paths.push_back(ScratchFolder::Ansi(name));
    }
    return paths;
}
