// Capture, picture rows and the window reads on real windows and bitmaps,
// through both pixel paths.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "imaging/pixel_buffer.h"
#include "imaging/win32_owners.h"
#include "imaging/window_capture.h"
#include "imaging/window_search.h"
#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"

namespace {

const PathRequest kPaths[] = {PathRequest::InPlace, PathRequest::Converted};

const char* NameOf(PathRequest path) {
    return path == PathRequest::InPlace ? "in place" : "converted";
}

class ImagingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        // A bare popup: its window rectangle is its client area, 300 x 200.
        window_ = ui_->Create({50, 60, 300, 200, -1, false});
        framed_ = ui_->Create({400, 60, 120, 90});
    }
    static void TearDownTestSuite() { delete ui_; }
    static FixtureThread* ui_;
    static HWND window_, framed_;
};
FixtureThread* ImagingTest::ui_ = nullptr;
HWND ImagingTest::window_ = nullptr;
HWND ImagingTest::framed_ = nullptr;

TEST_F(ImagingTest, CaptureFailsForNoWindow) {
    HWND gone = ui_->Create({400, 400, 20, 20});
    ui_->Destroy(gone);
    for (PathRequest path : kPaths) {
        for (HWND window : {static_cast<HWND>(nullptr), gone}) {
            WindowPicture picture;
            EXPECT_NE(CaptureFault::None, CaptureWindowPicture(window, path, &picture))
                << NameOf(path);
        }
    }
}

// A window destroyed while the capture waits for it to paint (here it
// destroys itself when asked) gives no picture, not an empty one.
TEST_F(ImagingTest, NoPictureOfAWindowGoneBeforeItPainted) {
    FixtureWindowSpec vanishing{400, 400, 40, 30};
    vanishing.print = PrintStyle::Vanishes;
    for (PathRequest path : kPaths) {
        WindowPicture picture;
        EXPECT_NE(CaptureFault::None, CaptureWindowPicture(ui_->Create(vanishing), path, &picture))
            << NameOf(path);
    }
}

// The whole window, frame included, at its rectangle's size; in place the
// pixels are the section's own rows, top-down, four bytes each.
TEST_F(ImagingTest, PictureOfTheWholeWindow) {
    RECT bounds;
    GetWindowRect(framed_, &bounds);
    const POINT offset = ClientOffsetOf(framed_);
    for (PathRequest path : kPaths) {
        WindowPicture picture;
        ASSERT_EQ(CaptureFault::None, CaptureWindowPicture(framed_, path, &picture))
            << NameOf(path);
        EXPECT_EQ(bounds.right - bounds.left, picture.width);
        EXPECT_EQ(bounds.bottom - bounds.top, picture.height);
        EXPECT_EQ(offset.x, picture.offset.dx);
        EXPECT_EQ(offset.y, picture.offset.dy);
        EXPECT_EQ(120, picture.clientWidth);
        EXPECT_EQ(90, picture.clientHeight);
        EXPECT_EQ(path == PathRequest::InPlace ? PixelPath::InPlace : PixelPath::Converted,
                  picture.path);
        DIBSECTION section = {};
        const bool isSection =
            GetObjectA(picture.bitmap.get(), sizeof(section), &section) == sizeof(section);
        EXPECT_EQ(path == PathRequest::InPlace, isSection) << NameOf(path);
        if (path == PathRequest::InPlace) {
            EXPECT_EQ(32, section.dsBm.bmBitsPixel);
            EXPECT_EQ(picture.bits, section.dsBm.bmBits);
        } else {
            EXPECT_EQ(nullptr, picture.bits);
        }

        // Rows 0 and offset.y + 89 (the client's last), each read alone.
        const struct {
            int32_t row, column, color;
        } reads[] = {{0, 0, kFrameColor},
                     {offset.y, offset.x, PatternColor(0, 0)},
                     {offset.y + 89, offset.x + 119, PatternColor(119, 89)},
                     {picture.height - 1, picture.width - 1, kFrameColor}};
        for (const auto& r : reads) {
            PictureRows rows;
            ASSERT_EQ(CaptureFault::None, ReadPictureRows(picture, r.row, 1, &rows));
            EXPECT_EQ(1, rows.span.height);
            EXPECT_EQ(path == PathRequest::InPlace ? 4 : 3, rows.span.pixelBytes);
            EXPECT_EQ(r.color, ColorAt(rows.span, r.column, 0)) << NameOf(path) << " row " << r.row;
            if (path == PathRequest::InPlace) {
                const uint8_t* end = picture.bits + 4 * picture.width * picture.height;
                EXPECT_TRUE(rows.span.bytes >= picture.bits && rows.span.bytes < end);
            }
        }
    }
}

const char* NameOf(CaptureFault fault) { return CaptureFaultText(fault); }

// What the window painted decides the picture, through both paths: content
// costs one painting; a black client area in a frame that holds something
// one more (asking for the full content, taken when it holds anything); a
// picture black all over one more too, over a marker, which tells black
// from nothing at once for the whole window. Where the window did not
// paint the picture stays black, never a marker.
TEST_F(ImagingTest, WhatTheWindowPaintedDecidesThePicture) {
    // Framed windows are at least as wide as their caption's buttons.
    const FixtureWindowSpec content{400, 300, 200, 150};
    FixtureWindowSpec half = content, nothing = content, blackClient = content,
                      blackThenContent = content;
    half.paintedColumns = 100;
    nothing.print = PrintStyle::Nothing;
    blackClient.print = PrintStyle::BlackClient;
    blackThenContent.print = PrintStyle::BlackThenWhole;
    const FixtureWindowSpec black{400, 300, 200, 150, 0x000000, false};
    FixtureWindowSpec halfBlack = black;
    halfBlack.paintedColumns = 100;
    const struct {
        const char* name;
        FixtureWindowSpec wanted;
        bool lastPixelWhite;  // client pixel (199, 149), the last one read
        CaptureFault fault;
        int32_t prints;
        int32_t x, y, color;  // a client pixel of the picture
    } cases[] = {
        {"content", content, false, CaptureFault::None, 1, 150, 30, PatternColor(150, 30)},
        {"half painted", half, false, CaptureFault::None, 1, 150, 30, 0x000000},
        {"black client area", blackClient, false, CaptureFault::None, 2, 150, 30, 0x000000},
        {"black, then content", blackThenContent, false, CaptureFault::None, 2, 150, 30,
         PatternColor(150, 30)},
        {"black all over", black, false, CaptureFault::None, 2, 150, 30, 0x000000},
        {"half painted, black all over", halfBlack, false, CaptureFault::None, 2, 150, 30,
         0x000000},
        {"black but for its last pixel", black, true, CaptureFault::None, 1, 199, 149, 0xFFFFFF},
        {"painting nothing", nothing, false, CaptureFault::PaintedNothing, 2, 0, 0, 0},
    };
    for (PathRequest path : kPaths) {
        for (const auto& c : cases) {
            HWND window = ui_->Create(c.wanted);
            if (c.lastPixelWhite) ui_->SetClientPixel(window, 199, 149, 0xFFFFFF);
            const int32_t before = ui_->PrintCount(window);
            WindowPicture picture;
            const CaptureFault fault = CaptureWindowPicture(window, path, &picture);
            const bool taken = fault == CaptureFault::None;
            EXPECT_EQ(NameOf(c.fault), NameOf(fault)) << c.name << ", " << NameOf(path);
            EXPECT_EQ(c.prints, ui_->PrintCount(window) - before) << c.name << ", " << NameOf(path);
            if (taken) {
                PictureRows rows;
                ASSERT_EQ(CaptureFault::None,
                          ReadPictureRows(picture, c.y + picture.offset.dy, 1, &rows));
                EXPECT_EQ(c.color, ColorAt(rows.span, c.x + picture.offset.dx, 0))
                    << c.name << ", " << NameOf(path);
            }
            EXPECT_EQ(taken, fault == CaptureFault::None);
            ui_->Destroy(window);
        }
    }
}

// Nothing is painted of a window that is gone, minimised or not answering.
TEST_F(ImagingTest, NoPaintingOfAWindowGoneMinimisedOrNotAnswering) {
    FixtureThread blocked;
    HWND gone = ui_->Create({400, 300, 40, 30});
    ui_->Destroy(gone);
    HWND minimised = ui_->Create({400, 300, 40, 30});
    ui_->Run([&] { ShowWindow(minimised, SW_MINIMIZE); });
    HWND stuck = blocked.Create({450, 300, 40, 30});
    blocked.Block();
    const struct {
        HWND window;
        CaptureFault fault;
    } cases[] = {{nullptr, CaptureFault::NoWindow},
                 {gone, CaptureFault::NoWindow},
                 {minimised, CaptureFault::Minimised},
                 {stuck, CaptureFault::NotAnswering}};
    for (const auto& c : cases) {
        WindowPicture picture;
        const CaptureFault fault = CaptureWindowPicture(c.window, PathRequest::InPlace, &picture);
        EXPECT_EQ(NameOf(c.fault), NameOf(fault));
    }
    blocked.Unblock();
    EXPECT_EQ(0, ui_->PrintCount(minimised));
    EXPECT_EQ(0, blocked.PrintCount(stuck));
    ui_->Destroy(minimised);
}

// A window of no size has no pixels, and no picture of them; for the
// commands every pixel lies outside it.
TEST_F(ImagingTest, AWindowOfNoSizeHasNoPixels) {
    HWND empty = ui_->Create({500, 500, 0, 0, -1, false});
    for (PathRequest path : kPaths) {
        WindowPicture picture;
        EXPECT_EQ(NameOf(CaptureFault::NoPixels),
                  NameOf(CaptureWindowPicture(empty, path, &picture)));
        EXPECT_EQ(NameOf(CaptureFault::NoPixels),
                  NameOf(CaptureWindowPart(empty, {0, 0, 5, 5}, path, &picture)));
        EXPECT_FALSE(picture.bitmap);
        int32_t color = -7;
        EXPECT_EQ(CaptureFault::None, ReadWindowPixel(empty, 0, 0, path, &color));
        EXPECT_EQ(0, color);
        WindowMatch match = {true, 5, 5};
        EXPECT_EQ(CaptureFault::None,
                  SearchWindowColor(empty, {0, 0, 10, 10}, 0, 255, TopLeft, path, &match));
        EXPECT_FALSE(match.found);
    }
    ui_->Destroy(empty);
}

// The fixtures answer WM_PRINT as Windows does: the frame only when asked
// for it (PRF_NONCLIENT), and then the client area at its offset; asked for
// the client area alone (PW_CLIENTONLY), that at the picture's corner.
TEST_F(ImagingTest, FixturesPaintTheirFrameOnlyWhenAsked) {
    const POINT offset = ClientOffsetOf(framed_);
    for (UINT flags : {0u, static_cast<UINT>(PW_CLIENTONLY)}) {
        const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
        const OwnedBitmap bitmap(CreateBitmap(300, 300, 1, 32, nullptr));
        const Selection selected(dc.get(), bitmap.get());
        HDC memory = dc.get();
        const RECT all = {0, 0, 300, 300};
        SetDCBrushColor(memory, RGB(1, 2, 3));
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        ASSERT_TRUE(PrintWindow(framed_, memory, flags));
        const bool clientOnly = flags == PW_CLIENTONLY;
        const POINT client = clientOnly ? POINT{0, 0} : offset;
        if (!clientOnly) {
            EXPECT_EQ(kFrameColor, static_cast<int32_t>(GetPixel(memory, 0, 0)));
        }
        EXPECT_EQ(PatternColor(0, 0), static_cast<int32_t>(GetPixel(memory, client.x, client.y)));
        EXPECT_EQ(PatternColor(119, 89),
                  static_cast<int32_t>(GetPixel(memory, client.x + 119, client.y + 89)));
        // Nothing beyond the client area without the frame.
        EXPECT_EQ(clientOnly ? 0x030201 : kFrameColor,
                  static_cast<int32_t>(GetPixel(memory, client.x + 120, client.y + 90)));
    }
}

// A part of the window painted alone: a picture of the part's size whose
// offset is the client origin seen from its corner, from one painting; a part
// into the frame, or in the frame alone, has the frame; one without a pixel
// of the window has the whole window painted, only to tell whether it paints.
TEST_F(ImagingTest, APartIsPaintedAlone) {
    const POINT o = ClientOffsetOf(framed_);
    RECT bounds;
    GetWindowRect(framed_, &bounds);
    const int32_t w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    const struct {
        const char* name;
        HWND window;
        PixelRect area;         // client coordinates
        int32_t width, height;  // the picture's
        int32_t dx, dy;         // its offset
        int32_t prints;
        int32_t x, y, color;  // a client pixel of it
    } cases[] = {
        {"inside", framed_, {10, 20, 40, 30}, 30, 10, -10, -20, 1, 39, 29, PatternColor(39, 29)},
        {"one pixel",
         framed_,
         {119, 89, 120, 90},
         1,
         1,
         -119,
         -89,
         1,
         119,
         89,
         PatternColor(119, 89)},
        {"into the frame", framed_, {-3, -2, 5, 6}, 8, 8, 3, 2, 1, -3, -2, kFrameColor},
        {"beyond the window",
         framed_,
         {100, 80, 500, 500},
         w - o.x - 100,
         h - o.y - 80,
         -100,
         -80,
         1,
         119,
         89,
         PatternColor(119, 89)},
        {"frame alone", framed_, {-o.x, -o.y, 0, 0}, o.x, o.y, o.x, o.y, 1, -1, -1, kFrameColor},
        {"outside", framed_, {500, 500, 510, 510}, w, h, o.x, o.y, 1, 0, 0, PatternColor(0, 0)},
    };
    for (PathRequest path : kPaths) {
        for (const auto& c : cases) {
            const int32_t before = ui_->PrintCount(c.window);
            WindowPicture picture;
            const CaptureFault fault = CaptureWindowPart(c.window, c.area, path, &picture);
            ASSERT_EQ(CaptureFault::None, fault) << c.name << ": " << NameOf(fault);
            EXPECT_EQ(c.width, picture.width) << c.name;
            EXPECT_EQ(c.height, picture.height) << c.name;
            EXPECT_EQ(c.dx, picture.offset.dx) << c.name;
            EXPECT_EQ(c.dy, picture.offset.dy) << c.name;
            EXPECT_EQ(c.prints, ui_->PrintCount(c.window) - before) << c.name;
            PictureRows rows;
            ASSERT_EQ(CaptureFault::None,
                      ReadPictureRows(picture, c.y + picture.offset.dy, 1, &rows))
                << c.name;
            EXPECT_EQ(c.color, ColorAt(rows.span, c.x + picture.offset.dx, 0))
                << c.name << ", " << NameOf(path);
        }
    }
}

// A window that goes between two paintings of one capture (the first and
// its full content, its marker, the second marker, or the full content
// painted once more over nothing) gives NoWindow, and every object of the
// capture is given back.
TEST_F(ImagingTest, AWindowGoneAtALaterPaintingGivesEverythingBack) {
    FixtureWindowSpec blackClient{400, 300, 200, 150};
    blackClient.print = PrintStyle::BlackClient;
    FixtureWindowSpec black{400, 300, 200, 150, 0x000000, false};
    FixtureWindowSpec nothing{400, 300, 200, 150};
    nothing.print = PrintStyle::Nothing;
    FixtureWindowSpec halfLater{400, 300, 200, 150};
    halfLater.print = PrintStyle::BlackThenWhole;
    halfLater.paintedColumns = 100;
    const PixelRect whole = {0, 0, 0, 0}, inside = {10, 10, 20, 20}, edge = {95, 10, 105, 20};
    const struct {
        const char* name;
        FixtureWindowSpec wanted;
        int32_t vanishesAt;
        PixelRect part;  // empty: the whole window
    } cases[] = {
        {"black client, whole, at its full content", blackClient, 2, whole},
        {"black all over, whole, at the marker", black, 2, whole},
        {"black client, part, at the marker", blackClient, 2, inside},
        {"painting nothing, part, at the second marker", nothing, 3, inside},
        {"content in part of it, part, at the full content over nothing", halfLater, 3, edge},
    };
    // The platform fills its own caches (the screen's context) first.
    for (PathRequest path : kPaths) {
        WindowPicture picture;
        ASSERT_EQ(CaptureFault::None, CaptureWindowPicture(framed_, path, &picture));
    }
    for (PathRequest path : kPaths) {
        for (const auto& c : cases) {
            FixtureWindowSpec wanted = c.wanted;
            wanted.vanishesAtPrint = c.vanishesAt;
            HWND window = ui_->Create(wanted);
            ASSERT_NE(nullptr, window);
            const int slots = CountFreeGdiSlots();
            WindowPicture picture;
            const CaptureFault fault = IsEmpty(c.part)
                                           ? CaptureWindowPicture(window, path, &picture)
                                           : CaptureWindowPart(window, c.part, path, &picture);
            EXPECT_EQ(NameOf(CaptureFault::NoWindow), NameOf(fault))
                << c.name << ", " << NameOf(path);
            EXPECT_FALSE(IsWindow(window)) << c.name;
            EXPECT_EQ(slots, CountFreeGdiSlots()) << c.name << ", " << NameOf(path);
        }
    }
}

// A bitmap made compatible with the screen and drawn with SetPixel.
OwnedBitmap MakeBitmap(int32_t width, int32_t height,
                       const std::vector<std::pair<POINT, int32_t>>& set) {
    const WindowDc screen(nullptr);
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    const OwnedMemoryDc dc(CreateCompatibleDC(screen.get()));
    const Selection selected(dc.get(), bitmap.get());
    for (const auto& [point, color] : set)
        SetPixel(dc.get(), point.x, point.y, static_cast<COLORREF>(color));
    return bitmap;
}

TEST_F(ImagingTest, PixelBufferLayout) {
    for (auto [width, stride] :
         {std::pair{1, 4}, std::pair{2, 8}, std::pair{3, 12}, std::pair{4, 12}, std::pair{5, 16},
          std::pair{10, 32}, std::pair{101, 304}}) {
        const OwnedBitmap bitmap = MakeBitmap(width, 2, {});
        PixelBuffer buffer;
        ASSERT_EQ(CaptureFault::None, ExtractPixelBuffer(bitmap.get(), &buffer));
        EXPECT_EQ(stride, buffer.stride) << width;
        EXPECT_EQ(static_cast<SIZE_T>(stride * 2), GlobalSize(buffer.memory.handle())) << width;
    }
    // 5 x 3: top-left at byte 32, bottom-right at 12, (2, 1) at 22.
    const OwnedBitmap bitmap =
        MakeBitmap(5, 3, {{{0, 0}, 0x0000FF}, {{4, 2}, 0xFF0000}, {{2, 1}, 0x563412}});
    PixelBuffer buffer;
    ASSERT_EQ(CaptureFault::None, ExtractPixelBuffer(bitmap.get(), &buffer));
    const uint8_t* b = buffer.memory.bytes();
    // Bytes are blue, green, red.
    EXPECT_EQ((std::vector<int>{0x00, 0x00, 0xFF}), (std::vector<int>{b[32], b[33], b[34]}));
    EXPECT_EQ((std::vector<int>{0xFF, 0x00, 0x00}), (std::vector<int>{b[12], b[13], b[14]}));
    EXPECT_EQ((std::vector<int>{0x56, 0x34, 0x12}), (std::vector<int>{b[22], b[23], b[24]}));
    EXPECT_EQ(CaptureFault::NoPicture, ExtractPixelBuffer(nullptr, &buffer));
    EXPECT_EQ(CaptureFault::NoPicture,
              ExtractPixelBuffer(reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH)), &buffer));
}

TEST_F(ImagingTest, ReadWindowPixelInsideAndOutside) {
    const struct {
        int32_t x, y, color;
    } cases[] = {{0, 0, PatternColor(0, 0)},
                 {299, 199, PatternColor(299, 199)},
                 {3, 4, PatternColor(3, 4)},
                 {-1, 0, 0},
                 {300, 0, 0},
                 {0, -1, 0},
                 {0, 200, 0},
                 {INT32_MIN, INT32_MIN, 0},
                 {INT32_MAX, 5, 0}};
    for (PathRequest path : kPaths) {
        for (const auto& c : cases) {
            int32_t color = -7;
            EXPECT_EQ(CaptureFault::None, ReadWindowPixel(window_, c.x, c.y, path, &color));
            EXPECT_EQ(c.color, color) << NameOf(path) << " " << c.x << "," << c.y;
        }
        int32_t untouched = -7;
        EXPECT_EQ(CaptureFault::NoWindow, ReadWindowPixel(nullptr, 0, 0, path, &untouched));
        EXPECT_EQ(-7, untouched);
    }
}

TEST_F(ImagingTest, SearchRefusalsLeaveTheMatchUntouched) {
    const PixelRect all = {0, 0, 300, 200};
    const struct {
        HWND window;
        PixelRect rect;
        int32_t color, tolerance, origin;
    } refused[] = {
        {window_, all, -1, 0, 0},
        {window_, all, INT32_MIN, 0, 0},
        {window_, all, 0xFF0000, -1, 0},
        {window_, all, 0xFF0000, 0, 2},
        {window_, all, 0xFF0000, 0, -1},
        {nullptr, all, 0xFF0000, 0, 0},
        {window_, {10, 10, 10, 20}, 0, 0, 0},
        {window_, {10, 10, 20, 10}, 0, 0, 0},
        {window_, {20, 10, 10, 20}, 0, 0, 0},
    };
    for (PathRequest path : kPaths) {
        for (const auto& r : refused) {
            WindowMatch match = {true, 77, 88};
            EXPECT_NE(CaptureFault::None, SearchWindowColor(r.window, r.rect, r.color, r.tolerance,
                                                            r.origin, path, &match));
            EXPECT_TRUE(match.found);
            EXPECT_EQ(77, match.x);
            EXPECT_EQ(88, match.y);
        }
        WindowMatch match;
        ASSERT_EQ(CaptureFault::None,
                  SearchWindowColor(window_, all, PatternColor(2, 1), 0, Center, path, &match));
        EXPECT_TRUE(match.found);
        EXPECT_EQ(2, match.x);
        EXPECT_EQ(1, match.y);
        ASSERT_EQ(CaptureFault::None,
                  SearchWindowColor(window_, all, 0x7F7F7F, 0, TopLeft, path, &match));
        EXPECT_FALSE(match.found);
    }
}

}  // namespace
