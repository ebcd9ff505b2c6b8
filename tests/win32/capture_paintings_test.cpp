// What a capture paints of a part, painting by painting: the decisions a
// black part needs, each taken on the same part; windows that change while
// a painting of the call is under way; painters too slow to be asked again.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "imaging/window_capture.h"
#include "imaging/window_checks.h"
#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/selected_bitmap_watch.h"

namespace {

using Change = FixtureWindowSpec::Change;

const PathRequest kPaths[] = {PathRequest::InPlace, PathRequest::Converted};

std::string NameOf(PathRequest path) {
    return path == PathRequest::InPlace ? "in place" : "converted";
}

std::string NameOf(CaptureFault fault) { return CaptureFaultText(fault); }

// A framed window, 200 x 150, that paints its client area as asked.
FixtureWindowSpec Framed(PrintStyle print, int32_t solidColor = -1) {
    FixtureWindowSpec plan{400, 300, 200, 150, solidColor};
    plan.print = print;
    return plan;
}

// The capture of a part, its fault, how many paintings it asked for, and
// the colour of one client pixel when it gave a picture.
struct PartOutcome {
    CaptureFault fault;
    int32_t prints;
    int32_t color;
};

PartOutcome CapturePartOnly(HWND window, const PixelRect& area, PathRequest path, POINT pixel) {
    WindowPicture picture;
    PartOutcome outcome = {CaptureFault::NoPicture, 0, -1};
    outcome.fault = CaptureWindowPart(window, area, path, &picture);
    PictureRows rows;
    if (outcome.fault == CaptureFault::None &&
        ReadPictureRows(picture, pixel.y + picture.offset.dy, 1, &rows) == CaptureFault::None)
        outcome.color = ColorAt(rows.span, pixel.x + picture.offset.dx, 0);
    return outcome;
}

PartOutcome CapturePart(FixtureThread* ui, HWND window, const PixelRect& area, PathRequest path,
                        POINT pixel) {
    const int32_t before = ui->PrintCount(window);
    PartOutcome outcome = CapturePartOnly(window, area, path, pixel);
    outcome.prints = ui->PrintCount(window) - before;
    return outcome;
}

// A part that comes back black all over is painted again as the same part,
// over a marker and asking for the full content: black where the window
// painted black; other colours in the client part its full content, taken
// as it came (painted once more, over nothing, where the window left some
// of the marker, and for the converting path, whose pixels the marker's
// 32-bit picture does not hold); other colours only in the frame a window
// that paints otherwise each time. Only a part that stays the marker has
// the whole window painted, over a second marker, to tell a window that
// paints nothing from one that leaves that part unpainted (which reads
// black); no pixel is read of that picture, which Wine lays out otherwise.
// A black client part beside a frame that holds something is painted again
// for its full content alone.
TEST(CapturePaintingsTest, ABlackPartIsSettledOnThePart) {
    FixtureThread ui;
    FixtureWindowSpec half = Framed(PrintStyle::Whole);
    half.paintedColumns = 100;
    FixtureWindowSpec halfLater = Framed(PrintStyle::BlackThenWhole);
    halfLater.paintedColumns = 100;
    const PixelRect inside = {10, 10, 20, 20}, frame = {-3, -2, -1, -1};
    const struct {
        const char* name;
        FixtureWindowSpec wanted;
        PixelRect area;
        POINT pixel;
        CaptureFault fault;
        int32_t prints[2];  // in place, converted
        int32_t color;
    } cases[] = {
        {"content",
         Framed(PrintStyle::Whole),
         inside,
         {15, 15},
         CaptureFault::None,
         {1, 1},
         PatternColor(15, 15)},
        {"black client area",
         Framed(PrintStyle::BlackClient),
         inside,
         {15, 15},
         CaptureFault::None,
         {2, 2},
         0x000000},
        {"black, then content",
         Framed(PrintStyle::BlackThenWhole),
         inside,
         {15, 15},
         CaptureFault::None,
         {2, 3},
         PatternColor(15, 15)},
        {"black, then content in part of it",
         halfLater,
         {95, 10, 105, 20},
         {97, 10},
         CaptureFault::None,
         {3, 3},
         PatternColor(97, 10)},
        {"black through a clip region, then content",
         Framed(PrintStyle::ClippedBlackThenWhole),
         {150, 10, 160, 20},
         {155, 15},
         CaptureFault::None,
         {2, 3},
         PatternColor(155, 15)},
        {"black, then its frame",
         Framed(PrintStyle::ClippedBlackThenWhole),
         frame,
         {-2, -2},
         CaptureFault::Changed,
         {2, 2},
         -1},
        {"painted black",
         Framed(PrintStyle::Whole, 0x000000),
         inside,
         {15, 15},
         CaptureFault::None,
         {2, 2},
         0x000000},
        {"black client, into the frame",
         Framed(PrintStyle::BlackClient),
         {-3, -2, 5, 6},
         {2, 2},
         CaptureFault::None,
         {2, 2},
         0x000000},
        {"painting nothing",
         Framed(PrintStyle::Nothing),
         inside,
         {15, 15},
         CaptureFault::PaintedNothing,
         {3, 3},
         -1},
        {"painting nothing, its frame alone",
         Framed(PrintStyle::Nothing),
         frame,
         {-2, -2},
         CaptureFault::PaintedNothing,
         {3, 3},
         -1},
        {"columns it leaves unpainted",
         half,
         {150, 10, 160, 20},
         {150, 10},
         CaptureFault::None,
         {3, 3},
         0x000000},
        {"across its painted columns' edge",
         half,
         {95, 10, 105, 20},
         {102, 10},
         CaptureFault::None,
         {1, 1},
         0x000000},
    };
    for (size_t p = 0; p < std::size(kPaths); ++p) {
        for (const auto& c : cases) {
            HWND window = ui.Create(c.wanted);
            ASSERT_NE(nullptr, window);
            const PartOutcome got = CapturePart(&ui, window, c.area, kPaths[p], c.pixel);
            const std::string name = std::string(c.name) + ", " + NameOf(kPaths[p]);
            EXPECT_EQ(NameOf(c.fault), NameOf(got.fault)) << name;
            EXPECT_EQ(c.prints[p], got.prints) << name;
            EXPECT_EQ(c.color, got.color) << name;
            ui.Destroy(window);
        }
    }
}

// A window that changes while one painting of the call is under way (as if
// another thread changed it) gives Changed at the next look: before a
// painting again of a black part, or after the last painting. A window only
// moved within its frame, its window and client sizes kept, is changed too.
// Every object of the capture is given back, on every such road.
TEST(CapturePaintingsTest, AWindowChangedAtAPaintingGivesChangedAndEverythingBack) {
    FixtureThread ui;
    const PixelRect inside = {10, 10, 20, 20};
    const FixtureWindowSpec content = Framed(PrintStyle::Whole);
    const FixtureWindowSpec black = Framed(PrintStyle::Whole, 0x000000);
    const struct {
        const char* name;
        FixtureWindowSpec wanted;
        Change change;
        int32_t at;
        int32_t prints;
    } cases[] = {
        {"content, resized at its painting", content, Change::Resizes, 1, 1},
        {"content, its client moved at its painting", content, Change::MovesItsClient, 1, 1},
        {"content, minimised at its painting", content, Change::Minimises, 1, 1},
        {"black, minimised at its first painting", black, Change::Minimises, 1, 1},
        {"content, its client narrowed at its painting", content, Change::NarrowsItsClient, 1, 1},
        {"black, resized at its marker", black, Change::Resizes, 2, 2},
        {"black, its client moved at its marker", black, Change::MovesItsClient, 2, 2},

    };
    // The platform fills its own caches (the screen's context) first.
    for (PathRequest path : kPaths) {
        HWND warm = ui.Create(content);
        CapturePart(&ui, warm, inside, path, {15, 15});
        ui.Destroy(warm);
    }
    for (PathRequest path : kPaths) {
        for (const auto& c : cases) {
            FixtureWindowSpec wanted = c.wanted;
            wanted.changesAtPrint = c.at;
            wanted.change = c.change;
            HWND window = ui.Create(wanted);
            ASSERT_NE(nullptr, window);
            const std::string name = std::string(c.name) + ", " + NameOf(path);
            const int slots = CountFreeGdiSlots();
            const PartOutcome got = CapturePart(&ui, window, inside, path, {15, 15});
            EXPECT_EQ(slots, CountFreeGdiSlots()) << name;
            EXPECT_EQ(NameOf(CaptureFault::Changed), NameOf(got.fault)) << name;
            EXPECT_EQ(c.prints, got.prints) << name;
            ui.Destroy(window);
        }
    }
}

// One painting may take as long as the window takes; another is asked for
// only while the paintings so far took less than the hung bound. A slow
// window with content answers from its one painting; a slow black one is
// not painted again, and gives NotAnswering after that one painting.
TEST(CapturePaintingsTest, ASlowPainterIsNotPaintedAgain) {
    FixtureThread ui;
    const DWORD slow = kAnswerTimeoutMs + 200;
    FixtureWindowSpec content = Framed(PrintStyle::Whole), black = Framed(PrintStyle::Whole, 0);
    content.printSleepMs = black.printSleepMs = slow;
    const struct {
        const char* name;
        FixtureWindowSpec wanted;
        CaptureFault fault;
    } cases[] = {{"content", content, CaptureFault::None},
                 {"black", black, CaptureFault::NotAnswering}};
    for (const auto& c : cases) {
        HWND window = ui.Create(c.wanted);
        const PartOutcome got =
            CapturePart(&ui, window, {10, 10, 20, 20}, PathRequest::InPlace, {15, 15});
        EXPECT_EQ(NameOf(c.fault), NameOf(got.fault)) << c.name;
        EXPECT_EQ(1, got.prints) << c.name;
        ui.Destroy(window);
    }
}

// Callers at once on a slow painter, all of them past the check before the
// first painting begins (the window's thread held while they ask), wait for
// the paintings queued before theirs on the window's thread and for their
// own, and for no painting more: each call ends within the check's bound
// plus every caller's one painting, and answers right.
TEST(CapturePaintingsTest, CallersOfASlowPainterWaitOnlyForThePaintingsQueuedBeforeTheirs) {
    FixtureThread ui;
    constexpr int kCallers = 8;
    constexpr DWORD kPaintingMs = 1000;
    FixtureWindowSpec slow = Framed(PrintStyle::Whole);
    slow.printSleepMs = kPaintingMs;
    HWND window = ui.Create(slow);
    std::vector<DWORD> took(kCallers);
    std::vector<PartOutcome> outcomes(kCallers);
    std::vector<std::thread> callers;
    ui.Block();
    for (int i = 0; i < kCallers; ++i) {
        callers.emplace_back([&, i] {
            const DWORD start = GetTickCount();
            outcomes[i] = CapturePartOnly(window, {10, 10, 20, 20}, PathRequest::InPlace, {15, 15});
            took[i] = GetTickCount() - start;
        });
    }
    Sleep(300);  // every caller's check waits on the held thread
    ui.Unblock();
    for (std::thread& caller : callers) caller.join();
    const DWORD bound = kAnswerTimeoutMs + kCallers * kPaintingMs + 1000;
    for (int i = 0; i < kCallers; ++i) {
        EXPECT_LE(took[i], bound) << "caller " << i;
        EXPECT_EQ(NameOf(CaptureFault::None), NameOf(outcomes[i].fault)) << "caller " << i;
        EXPECT_EQ(PatternColor(15, 15), outcomes[i].color) << "caller " << i;
    }
    EXPECT_EQ(kCallers, ui.PrintCount(window));
    ui.Destroy(window);
}

// Every bitmap a capture makes leaves its context before it is deleted, on
// every road a capture takes: Windows refuses to delete a bitmap still
// selected, which then stays for good, where Wine deletes it with its
// context, so that no count of GDI slots under Wine sees the fault.
TEST(CapturePaintingsTest, EveryBitmapLeavesItsContextBeforeItGoes) {
    FixtureThread ui;
    FixtureWindowSpec half = Framed(PrintStyle::Whole), vanishing = Framed(PrintStyle::BlackClient);
    half.paintedColumns = 100;
    vanishing.vanishesAtPrint = 2;
    const FixtureWindowSpec windows[] = {Framed(PrintStyle::Whole),
                                         Framed(PrintStyle::Nothing),
                                         Framed(PrintStyle::BlackClient),
                                         Framed(PrintStyle::BlackThenWhole),
                                         Framed(PrintStyle::Whole, 0x000000),
                                         half,
                                         vanishing};
    const SelectedBitmapWatch watch;
    ASSERT_TRUE(watch.watching());
    for (PathRequest path : kPaths) {
        for (const FixtureWindowSpec& wanted : windows) {
            for (bool whole : {false, true}) {
                HWND window = ui.Create(wanted);
                WindowPicture picture;
                const CaptureFault fault =
                    whole ? CaptureWindowPicture(window, path, &picture)
                          : CaptureWindowPart(window, {150, 10, 160, 20}, path, &picture);
                PictureRows rows;
                if (fault == CaptureFault::None) ReadPictureRows(picture, 0, picture.height, &rows);
                ui.Destroy(window);
            }
        }
    }
    EXPECT_GT(watch.bitmaps(), 40);
    EXPECT_EQ(0, watch.stillSelected());
}

}  // namespace
