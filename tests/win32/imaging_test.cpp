// Capture, pixel buffer and search on real windows and bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "imaging/color_search.h"
#include "imaging/pixel_buffer.h"
#include "imaging/window_capture.h"
#include "tools/example/fixture_window.h"

namespace {

// A bitmap's pixels as 0xBBGGRR, read through a pixel buffer.
struct Pixels {
    int32_t width = 0, height = 0;
    std::vector<int32_t> colors;
    int32_t At(int32_t x, int32_t y) const { return colors[static_cast<size_t>(y) * width + x]; }
};

Pixels ReadAll(HBITMAP bitmap) {
    Pixels pixels;
    PixelBuffer buffer;
    if (!ExtractPixelBuffer(bitmap, &buffer)) return pixels;
    pixels.width = buffer.width;
    pixels.height = buffer.height;
    for (int32_t y = 0; y < buffer.height; ++y) {
        for (int32_t x = 0; x < buffer.width; ++x) {
            const uint8_t* p = buffer.bytes + (buffer.height - 1 - y) * buffer.stride + 3 * x;
            pixels.colors.push_back((p[0] << 16) | (p[1] << 8) | p[2]);
        }
    }
    ReleasePixelBuffer(&buffer);
    return pixels;
}

class ImagingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        // A bare popup: its window rectangle is its client area, 300 x 200.
        window_ = ui_->Create({50, 60, 300, 200, -1, false});
    }
    static void TearDownTestSuite() { delete ui_; }
    static FixtureThread* ui_;
    static HWND window_;
};
FixtureThread* ImagingTest::ui_ = nullptr;
HWND ImagingTest::window_ = nullptr;

TEST_F(ImagingTest, CaptureFailsForNoWindow) {
    HWND gone = ui_->Create({400, 400, 20, 20});
    ui_->Destroy(gone);
    const RECT region = {0, 0, 10, 10};
    for (HWND window : {static_cast<HWND>(nullptr), gone}) {
        EXPECT_EQ(nullptr, CaptureWindow(window));
        EXPECT_EQ(nullptr, CaptureWindowRegion(window, &region));
    }
    for (const RECT& empty : {RECT{10, 10, 10, 20}, RECT{10, 10, 20, 10}, RECT{20, 10, 10, 20},
                              RECT{0, 20, 10, 10}}) {
        EXPECT_EQ(nullptr, CaptureWindowRegion(window_, &empty));
    }
}

// A window destroyed while the capture waits for it to paint (here it
// destroys itself when asked) gives no picture, not an empty one.
TEST_F(ImagingTest, NoPictureOfAWindowGoneBeforeItPainted) {
    FixtureWindowSpec vanishing{400, 400, 40, 30};
    vanishing.vanishesWhenPrinted = true;
    const RECT region = {0, 0, 10, 10};
    EXPECT_EQ(nullptr, CaptureWindow(ui_->Create(vanishing)));
    EXPECT_EQ(nullptr, CaptureWindowRegion(ui_->Create(vanishing), &region));
}

TEST_F(ImagingTest, RegionsCutFromTheWholeWindow) {
    HBITMAP whole = CaptureWindow(window_);
    ASSERT_NE(nullptr, whole);
    const Pixels w = ReadAll(whole);
    DeleteObject(whole);
    ASSERT_EQ(300, w.width);
    ASSERT_EQ(200, w.height);
    EXPECT_EQ(PatternColor(0, 0), w.At(0, 0));
    EXPECT_EQ(PatternColor(299, 199), w.At(299, 199));

    const RECT same = {0, 0, 300, 200};
    HBITMAP copy = CaptureWindowRegion(window_, &same);
    EXPECT_EQ(w.colors, ReadAll(copy).colors);
    DeleteObject(copy);

    // Each region's size, pixels of it that are window pixels, and pixels
    // of it beyond the window, which are black.
    typedef std::pair<int, int> Point;
    const struct {
        RECT region;
        int32_t width, height;
        std::vector<std::pair<Point, Point>> fromWindow;
        std::vector<Point> black;
    } cases[] = {
        {{10, 20, 110, 70}, 100, 50, {{{0, 0}, {10, 20}}, {{99, 49}, {109, 69}}}, {}},
        {{-10, -10, 400, 300}, 410, 310, {{{10, 10}, {0, 0}}, {{309, 209}, {299, 199}}},
         {{9, 10}, {10, 9}, {310, 209}, {309, 210}, {0, 0}, {409, 309}}},
    };
    for (const auto& c : cases) {
        HBITMAP cut = CaptureWindowRegion(window_, &c.region);
        const Pixels r = ReadAll(cut);
        DeleteObject(cut);
        ASSERT_EQ(c.width, r.width);
        ASSERT_EQ(c.height, r.height);
        for (const auto& [at, source] : c.fromWindow) {
            EXPECT_EQ(w.At(source.first, source.second), r.At(at.first, at.second));
        }
        for (const auto& [x, y] : c.black) EXPECT_EQ(0, r.At(x, y)) << x << "," << y;
    }
}

// A bitmap made compatible with the screen and drawn with SetPixel.
HBITMAP MakeBitmap(int32_t width, int32_t height, const std::vector<std::pair<POINT, int32_t>>& set) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ displaced = SelectObject(dc, bitmap);
    for (const auto& [point, color] : set) SetPixel(dc, point.x, point.y, static_cast<COLORREF>(color));
    SelectObject(dc, displaced);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

TEST_F(ImagingTest, PixelBufferLayout) {
    for (auto [width, stride] : {std::pair{1, 4}, std::pair{2, 8}, std::pair{3, 12},
                                 std::pair{4, 12}, std::pair{5, 16}, std::pair{10, 32},
                                 std::pair{101, 304}}) {
        HBITMAP bitmap = MakeBitmap(width, 2, {});
        PixelBuffer buffer;
        ASSERT_EQ(1, ExtractPixelBuffer(bitmap, &buffer));
        EXPECT_EQ(stride, buffer.stride) << width;
        EXPECT_EQ(static_cast<SIZE_T>(stride * 2), GlobalSize(buffer.memory)) << width;
        ReleasePixelBuffer(&buffer);
        DeleteObject(bitmap);
    }
    // 5 x 3: top-left at byte 32, bottom-right at 12, (2, 1) at 22.
    HBITMAP bitmap = MakeBitmap(5, 3, {{{0, 0}, 0x0000FF}, {{4, 2}, 0xFF0000}, {{2, 1}, 0x563412}});
    PixelBuffer buffer;
    ASSERT_EQ(1, ExtractPixelBuffer(bitmap, &buffer));
    const uint8_t* b = buffer.bytes;
    // Bytes are blue, green, red.
    EXPECT_EQ((std::vector<int>{0x00, 0x00, 0xFF}), (std::vector<int>{b[32], b[33], b[34]}));
    EXPECT_EQ((std::vector<int>{0xFF, 0x00, 0x00}), (std::vector<int>{b[12], b[13], b[14]}));
    EXPECT_EQ((std::vector<int>{0x56, 0x34, 0x12}), (std::vector<int>{b[22], b[23], b[24]}));
    ReleasePixelBuffer(&buffer);
    DeleteObject(bitmap);
}

TEST_F(ImagingTest, ReadPixelColorInsideAndOutside) {
    HBITMAP bitmap = MakeBitmap(10, 10, {{{0, 0}, 0x563412}, {{9, 9}, 0xFFFFFF}, {{3, 4}, 0x0000FF}});
    const struct {
        int32_t x, y, color;
    } cases[] = {{0, 0, 0x563412}, {9, 9, 0xFFFFFF}, {3, 4, 0x0000FF}, {1, 1, 0},
                 {-1, 0, 0},       {10, 0, 0},       {0, -1, 0},       {0, 10, 0},
                 {INT32_MIN, INT32_MIN, 0}};
    for (const auto& c : cases) {
        int32_t color = -7;
        EXPECT_EQ(1, ReadPixelColor(bitmap, c.x, c.y, &color));
        EXPECT_EQ(c.color, color) << c.x << "," << c.y;
    }
    DeleteObject(bitmap);
    int32_t untouched = -7;
    EXPECT_EQ(0, ReadPixelColor(nullptr, 0, 0, &untouched));
    EXPECT_EQ(0, ReadPixelColor(reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH)), 0, 0,
                                &untouched));
    EXPECT_EQ(-7, untouched);
}

// One pixel read through its own row gives what the whole bitmap's buffer
// holds there, at every pixel, whatever the row padding.
TEST_F(ImagingTest, ReadPixelColorAgreesWithTheWholeBuffer) {
    for (int32_t width : {1, 2, 3, 4, 5, 7}) {
        std::vector<std::pair<POINT, int32_t>> set;
        for (LONG y = 0; y < 9; ++y)
            for (LONG x = 0; x < width; ++x) set.push_back({{x, y}, 0x10203 * (y * 8 + x + 1)});
        HBITMAP bitmap = MakeBitmap(width, 9, set);
        const Pixels whole = ReadAll(bitmap);
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                int32_t color = -7;
                ASSERT_EQ(1, ReadPixelColor(bitmap, x, y, &color));
                EXPECT_EQ(whole.At(x, y), color) << width << " wide, at " << x << "," << y;
            }
        }
        DeleteObject(bitmap);
    }
}

TEST_F(ImagingTest, SearchRefusalsLeaveOutputsUntouched) {
    HBITMAP bitmap = MakeBitmap(4, 4, {{{2, 1}, 0xFF0000}});
    const struct {
        HBITMAP bitmap;
        int32_t color, tolerance, origin;
    } refused[] = {{bitmap, -1, 0, 0}, {bitmap, INT32_MIN, 0, 0}, {bitmap, 0xFF0000, -1, 0},
                   {bitmap, 0xFF0000, 0, 2}, {bitmap, 0xFF0000, 0, -1}, {nullptr, 0xFF0000, 0, 0}};
    for (const auto& r : refused) {
        int32_t x = 77, y = 88;
        EXPECT_EQ(0, SearchColor(r.bitmap, r.color, r.tolerance, r.origin, &x, &y));
        EXPECT_EQ(77, x);
        EXPECT_EQ(88, y);
    }
    int32_t x = 0, y = 0;
    EXPECT_EQ(1, SearchColor(bitmap, 0xFF0000, 0, Center, &x, &y));
    EXPECT_EQ(2, x);
    EXPECT_EQ(1, y);
    EXPECT_EQ(1, SearchColor(bitmap, 0x00FF00, 0, TopLeft, &x, &y));
    EXPECT_EQ(-1, x);
    EXPECT_EQ(-1, y);
    DeleteObject(bitmap);
}

// Searching a rectangle of the whole picture finds what searching a bitmap
// cut to that rectangle finds, in the same coordinates.
TEST_F(ImagingTest, SearchInRegionOfThePictureAsInACutOfIt) {
    HBITMAP whole = CaptureWindow(window_);
    ASSERT_NE(nullptr, whole);
    const struct {
        RECT region;
        int32_t color, tolerance;
    } cases[] = {
        {{10, 20, 110, 70}, PatternColor(60, 40), 0},
        {{10, 20, 110, 70}, PatternColor(109, 69), 0},
        {{10, 20, 110, 70}, PatternColor(110, 40), 0},  // just right of it: no match
        {{0, 0, 300, 200}, PatternColor(299, 199), 0},
        {{5, 7, 6, 8}, PatternColor(5, 7), 0},
        {{1, 1, 299, 199}, PatternColor(150, 100), 3},
        {{250, 150, 300, 200}, 0x7F7F7F, 0},
    };
    for (const auto& c : cases) {
        HBITMAP cut = CaptureWindowRegion(window_, &c.region);
        for (int32_t origin : {TopLeft, Center}) {
            int32_t cx = 7, cy = 7, rx = 8, ry = 8;
            EXPECT_EQ(1, SearchColor(cut, c.color, c.tolerance, origin, &cx, &cy));
            EXPECT_EQ(1, SearchColorInRegion(whole, &c.region, c.color, c.tolerance, origin, &rx,
                                             &ry));
            EXPECT_EQ(cx, rx) << c.region.left << "," << c.region.top << " origin " << origin;
            EXPECT_EQ(cy, ry) << c.region.left << "," << c.region.top << " origin " << origin;
        }
        DeleteObject(cut);
    }
    for (const RECT& beyond : {RECT{-1, 0, 10, 10}, RECT{0, -1, 10, 10}, RECT{290, 0, 301, 10},
                               RECT{0, 190, 10, 201}, RECT{10, 10, 5, 20}}) {
        int32_t x = 77, y = 88;
        EXPECT_EQ(0, SearchColorInRegion(whole, &beyond, 0, 0, TopLeft, &x, &y));
        EXPECT_EQ(77, x);
        EXPECT_EQ(88, y);
    }
    DeleteObject(whole);
}

}  // namespace
