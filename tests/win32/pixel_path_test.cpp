// The two pixel paths against each other on fixture windows that are framed,
// covered, off the screen, 1 x 1 and of odd widths: at a screen depth of 24
// or 32 bits the section read in place holds the converted bitmap's pixels,
// so every command answers alike through both, on regions inside, on the
// edge and beyond; at any depth the commands through the DLL answer what the
// path of the screen's depth answers. Runs on the usual screen and again on
// one of 16 bits a pixel (PIXALOOM_SCREEN_DEPTH names the depth expected).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/conversions.h"
#include "imaging/win32_owners.h"
#include "imaging/window_capture.h"
#include "imaging/window_search.h"
#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"

namespace {

int ScreenDepth() {
    const WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES);
}

bool ScreenHasTrueColor() { return ScreenDepth() == 24 || ScreenDepth() == 32; }

// One command call: through the DLL as `command(handle,arguments)`, and
// through imaging as a pixel read or a search.
struct Query {
    const char* command;
    std::string arguments;  // after the handle
    bool pixel;
    int32_t x, y;    // the pixel read
    PixelRect rect;  // the search
    int32_t color, tolerance, origin;
};

std::string Answer(HWND window, const Query& q, PathRequest path,
                   CaptureScope scope = CaptureScope::Part) {
    if (q.pixel) {
        int32_t color = 0;
        return ReadWindowPixel(window, q.x, q.y, path, &color, scope) == CaptureFault::None
                   ? ColorText(color)
                   : "False";
    }
    WindowMatch match;
    if (SearchWindowColor(window, q.rect, q.color, q.tolerance, q.origin, path, &match, scope) !=
        CaptureFault::None)
        return "False";
    return match.found ? PointText(match.x, match.y) : "-1|-1";
}

struct Fixture {
    HWND window;
    int32_t clientWidth, clientHeight;
};

// A window's picture, every pixel, through one path.
std::vector<int32_t> PixelsOf(HWND window, PathRequest path) {
    std::vector<int32_t> pixels;
    WindowPicture picture;
    PictureRows rows;
    if (CaptureWindowPicture(window, path, &picture) != CaptureFault::None ||
        ReadPictureRows(picture, 0, picture.height, &rows) != CaptureFault::None)
        return pixels;
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x) pixels.push_back(ColorAt(rows.span, x, y));
    return pixels;
}

std::string Numbers(std::initializer_list<int32_t> values) {
    std::string text;
    for (int32_t v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

// Pixel reads on a grid through the frame's edge, the client's edges and
// beyond the window; searches of regions inside, on the edge, into the frame,
// beyond each side and wholly outside, for colours the window holds inside
// and outside the region and for colours it lacks, in both orders, exact and
// with tolerances, through each find command that can ask it.
std::vector<Query> QueriesFor(const Fixture& f) {
    RECT bounds;
    GetWindowRect(f.window, &bounds);
    const POINT o = ClientOffsetOf(f.window);
    const int32_t w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    const int32_t cw = f.clientWidth, ch = f.clientHeight;
    std::vector<Query> queries;
    const int32_t xs[] = {-o.x - 1, -o.x, -1, 0, cw / 2, cw - 1, cw, w - o.x - 1, w - o.x};
    const int32_t ys[] = {-o.y - 1, -o.y, -1, 0, ch / 2, ch - 1, ch, h - o.y - 1, h - o.y};
    for (int32_t x : xs)
        for (int32_t y : ys)
            queries.push_back({"GetPixelColor", Numbers({x, y}), true, x, y, {}, 0, 0, 0});

    const PixelRect regions[] = {
        {0, 0, cw, ch},
        {cw / 4, ch / 4, 3 * cw / 4 + 1, 3 * ch / 4 + 1},
        {0, 0, 1, ch},
        {cw - 1, 0, cw, ch},
        {0, ch - 1, cw, ch},
        {-o.x, -o.y, cw / 2 + 1, ch / 2 + 1},
        {-o.x, -o.y, w - o.x, h - o.y},
        {-o.x - 20, 0, cw / 2 + 1, ch},
        {cw / 2, -o.y - 20, cw + 40, ch / 2 + 1},
        {cw / 2, ch / 2, w - o.x + 50, h - o.y + 50},
        {w - o.x + 5, 0, w - o.x + 30, 10},
        {-5000, -5000, 5000, 5000},
    };
    const struct {
        const char* similarity;
        int32_t origin;
        const char* exactCommand;  // the command that asks it without FindColorEx
    } orders[] = {{"1", TopLeft, "FindColor"},
                  {"1", Center, "FindCenterColor"},
                  {"0.9", TopLeft, nullptr},
                  {"0.9", Center, nullptr},
                  {"0", Center, nullptr}};
    for (const PixelRect& r : regions) {
        // A pixel of the client inside the region, and one outside it.
        const int32_t inX = std::max<int32_t>(0, std::min<int32_t>(cw - 1, (r.left + r.right) / 2));
        const int32_t inY = std::max<int32_t>(0, std::min<int32_t>(ch - 1, (r.top + r.bottom) / 2));
        const int32_t colors[] = {PatternColor(inX, inY), PatternColor(cw - 1 - inX, ch - 1 - inY),
                                  kFrameColor, 0x000000, 0x7F7F7F};
        for (int32_t color : colors) {
            for (const auto& order : orders) {
                const int32_t tolerance =
                    ToleranceFromSimilarity(ParseSimilarity(order.similarity));
                const std::string rect =
                    Numbers({r.left, r.top, r.right, r.bottom}) + "," + ColorText(color);
                const Query search = {
                    "FindColorEx",
                    rect + "," + std::to_string(order.origin) + "," + order.similarity,
                    false,
                    0,
                    0,
                    r,
                    color,
                    tolerance,
                    order.origin};
                queries.push_back(search);
                if (order.exactCommand) {
                    Query exact = search;
                    exact.command = order.exactCommand;
                    exact.arguments = rect;
                    queries.push_back(exact);
                }
            }
        }
    }
    return queries;
}

// A kind of the system's own controls, as created.
struct ControlKind {
    const char* windowClass;
    DWORD style, exStyle;
};

class PixelPathTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
        const FixtureWindowSpec layouts[] = {
            {100, 100, 300, 200},                               // framed, then covered
            {-120, -80, 300, 200},                              // off the left and top
            {screenWidth - 150, screenHeight - 100, 300, 200},  // off the right and bottom
            {700, 50, 1, 1, -1, false},                         // 1 x 1
            {720, 50, 7, 5, -1, false},                         // odd widths
            {740, 50, 13, 3, -1, false},
            {760, 50, 101, 37, -1, false},
            {600, 300, 33, 17},
        };
        for (const FixtureWindowSpec& wanted : layouts)
            fixtures_.push_back({ui_->Create(wanted), wanted.clientWidth, wanted.clientHeight});
        ui_->Create({80, 80, 360, 280, kCoverColor, false, true});
        // Child controls over the client area (Wine's PrintWindow leaves them
        // out of the picture, Windows' paints them in).
        const FixtureWindowSpec parent = {820, 300, 160, 120};
        const HWND withChildren = ui_->Create(parent);
        ui_->Run([&] {
            for (int i = 0; i < 4; ++i) {
                CreateWindowExA(0, i % 2 ? "EDIT" : "BUTTON", "child", WS_CHILD | WS_VISIBLE,
                                10 + 35 * i, 10 + 20 * i, 60, 24, withChildren, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
            }
        });
        fixtures_.push_back({withChildren, parent.clientWidth, parent.clientHeight});
        FixtureWindowSpec copying = {820, 500, 90, 60};
        copying.print = PrintStyle::CopiesItself;
        copier_ = {ui_->Create(copying), copying.clientWidth, copying.clientHeight};
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
        fixtures_.clear();
    }
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }

    // A control of the system's own, uncovered on the screen at `place` and
    // painted there; a list box gets one line besides a text.
    struct ShownControl {
        HWND window;
        RECT client;
        POINT origin;  // of the client area, on the screen
        std::string handle;
    };
    ShownControl ShowControl(const ControlKind& c, const char* text, const RECT& place) {
        ShownControl shown = {};
        ui_->Run([&] {
            shown.window =
                CreateWindowExA(c.exStyle, c.windowClass, text, c.style, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
            if (text[0] != '\0')
                SendMessageA(shown.window, LB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>("Listed 4567"));
            ShowWindow(shown.window, SW_SHOWNOACTIVATE);
            UpdateWindow(shown.window);
        });
        if (shown.window == nullptr) return shown;
        Sleep(200);  // the screen shows what the window painted
        GetClientRect(shown.window, &shown.client);
        ClientToScreen(shown.window, &shown.origin);
        shown.handle = HandleText(shown.window);
        return shown;
    }

    static FixtureThread* ui_;
    static std::vector<Fixture> fixtures_;
    static Fixture copier_;  // paints part of itself by copying another part
    PluginUnderTest plugin_;
};
FixtureThread* PixelPathTest::ui_ = nullptr;
std::vector<Fixture> PixelPathTest::fixtures_;
Fixture PixelPathTest::copier_;

// The bed is the one the run asked for, and the commands' path is the one of
// its depth.
TEST_F(PixelPathTest, ScreenDepthChoosesThePath) {
    if (const char* expected = std::getenv("PIXALOOM_SCREEN_DEPTH")) {
        ASSERT_EQ(std::atoi(expected), ScreenDepth());
    }
    WindowPicture picture;
    ASSERT_EQ(CaptureFault::None,
              CaptureWindowPicture(fixtures_[0].window, PathRequest::ByScreenDepth, &picture));
    EXPECT_EQ(ScreenHasTrueColor() ? PixelPath::InPlace : PixelPath::Converted, picture.path)
        << ScreenDepth() << " bits a pixel";
}

TEST_F(PixelPathTest, SamePixelsThroughBothPaths) {
    for (const Fixture& f : fixtures_) {
        const std::vector<int32_t> inPlace = PixelsOf(f.window, PathRequest::InPlace);
        const std::vector<int32_t> converted = PixelsOf(f.window, PathRequest::Converted);
        ASSERT_FALSE(inPlace.empty());
        ASSERT_EQ(inPlace.size(), converted.size());
        size_t differing = 0;
        for (size_t i = 0; i < inPlace.size(); ++i) differing += inPlace[i] != converted[i];
        if (ScreenHasTrueColor()) {
            EXPECT_EQ(0u, differing)
                << "of " << inPlace.size() << " pixels, window " << HandleText(f.window);
        } else {
            std::printf("%d bits a pixel: %zu of %zu pixels differ between the paths\n",
                        ScreenDepth(), differing, inPlace.size());
        }
    }
}

// The fixture windows one by one, each compared in a case of its own so
// that the cases run side by side; the windows are those SetUpTestSuite
// makes, the copying one apart.
constexpr size_t kFixtureWindows = 9;

class PixelPathEachWindowTest : public PixelPathTest, public testing::WithParamInterface<size_t> {
protected:
    const Fixture& Window() const { return fixtures_[GetParam()]; }
};

TEST_F(PixelPathTest, EveryFixtureWindowHasItsCase) {
    EXPECT_EQ(kFixtureWindows, fixtures_.size());
}

TEST_P(PixelPathEachWindowTest, EveryCommandAnswersAlikeThroughBothPaths) {
    ASSERT_LT(GetParam(), fixtures_.size());
    const PathRequest screenPath =
        ScreenHasTrueColor() ? PathRequest::InPlace : PathRequest::Converted;
    const Fixture& f = Window();
    size_t compared = 0, differing = 0;
    for (const Query& q : QueriesFor(f)) {
        const std::string h = HandleText(f.window);
        const std::string inPlace = Answer(f.window, q, PathRequest::InPlace);
        const std::string converted = Answer(f.window, q, PathRequest::Converted);
        const std::string command = plugin_.Call(q.command, h + "," + q.arguments).text;
        const std::string& expected = screenPath == PathRequest::InPlace ? inPlace : converted;
        ASSERT_EQ(expected, command) << q.command << "(" << h << "," << q.arguments << ")";
        if (ScreenHasTrueColor()) {
            ASSERT_EQ(converted, inPlace) << q.command << "(" << h << "," << q.arguments << ")";
        }
        ++compared;
        differing += inPlace != converted;
    }
    std::printf(
        "%zu calls through both paths and the DLL; %zu answers differ between the paths "
        "at %d bits a pixel\n",
        compared, differing, ScreenDepth());
}

// A call has the window paint only the part it reads; every command answers
// what it answers from the whole window's picture, through both paths, on
// every fixture and every region. The one window that answers otherwise
// copies pixels within its own context: a part that holds the copy but not
// its source reads what the copy found there, unpainted; a rectangle that
// holds the source too reads right.
TEST_P(PixelPathEachWindowTest, EveryCommandAnswersAlikeFromThePartAndTheWholeWindow) {
    ASSERT_LT(GetParam(), fixtures_.size());
    const Fixture& f = Window();
    size_t compared = 0;
    for (PathRequest path : {PathRequest::InPlace, PathRequest::Converted}) {
        for (const Query& q : QueriesFor(f)) {
            ASSERT_EQ(Answer(f.window, q, path, CaptureScope::WholeWindow),
                      Answer(f.window, q, path))
                << q.command << "(" << HandleText(f.window) << "," << q.arguments << ") "
                << (path == PathRequest::InPlace ? "in place" : "converted");
            ++compared;
        }
    }
    std::printf("%zu calls alike from the part and the whole window\n", compared);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, PixelPathEachWindowTest,
                         testing::Range(size_t{0}, kFixtureWindows));

TEST_F(PixelPathTest, TheCopyingWindowAloneAnswersOtherwiseFromItsPart) {
    size_t copierDiffers = 0, copierCompared = 0;
    for (const Query& q : QueriesFor(copier_)) {
        ++copierCompared;
        copierDiffers +=
            Answer(copier_.window, q, PathRequest::InPlace, CaptureScope::WholeWindow) !=
            Answer(copier_.window, q, PathRequest::InPlace);
    }
    std::printf("the copying window: %zu of %zu calls differ from the part and the whole\n",
                copierDiffers, copierCompared);
    EXPECT_GT(copierDiffers, 0u);
    // A pixel of the copy read alone, and found from a rectangle centred on
    // it that holds its source too.
    const int32_t x = copier_.clientWidth - 1, y = copier_.clientHeight / 2;
    const int32_t source = x - copier_.clientWidth / 2;
    const int32_t copied = PatternColor(source, y);
    const Query alone = {"GetPixelColor", "", true, x, y, {}, 0, 0, 0};
    EXPECT_NE(ColorText(copied), Answer(copier_.window, alone, PathRequest::InPlace));
    const Query withSource = {"FindCenterColor",
                              "",
                              false,
                              0,
                              0,
                              {source, y, 2 * x - source + 1, y + 1},
                              copied,
                              0,
                              Center};
    EXPECT_EQ(PointText(x, y), Answer(copier_.window, withSource, PathRequest::InPlace));
}

// Controls of the system's own with a border in their frame, uncovered on
// the screen: each client pixel reads what the screen shows there. Wine
// paints such a window's client area at the picture's corner when asked for
// the whole window; asked for the client area alone, Windows and Wine both
// paint it there, so a read inside the client area is right on both.
TEST_F(PixelPathTest, BorderedControlsReadWhatTheScreenShows) {
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const ControlKind controls[] = {
        {"EDIT", WS_POPUP | ES_MULTILINE, WS_EX_CLIENTEDGE | WS_EX_TOPMOST},
        {"LISTBOX", WS_POPUP | WS_BORDER, WS_EX_TOPMOST}};
    int32_t left = screenWidth - 300;
    for (const ControlKind& c : controls) {
        // Without text, whose glyphs Wine draws otherwise on the screen than
        // into memory, and never active, so no caret blinks.
        const ShownControl shown = ShowControl(c, "", {left, 700, left + 120, 764});
        left += 140;
        ASSERT_NE(nullptr, shown.window) << c.windowClass;
        const RECT& client = shown.client;
        const POINT& origin = shown.origin;
        const std::string& h = shown.handle;
        int32_t compared = 0, differing = 0;
        std::string first;
        for (int32_t y = 0; y < client.bottom; y += 3) {
            for (int32_t x = 0; x < client.right; x += 2) {
                const std::string read =
                    plugin_.Call("GetPixelColor", h + "," + Numbers({x, y})).text;
                const std::string shown = ColorText(ScreenColor(origin.x + x, origin.y + y));
                ++compared;
                if (read != shown) {
                    if (differing++ == 0) first = Numbers({x, y}) + ": " + read + " for " + shown;
                }
            }
        }
        EXPECT_EQ(0, differing) << c.windowClass << ", of " << compared << " pixels; first at "
                                << first;
        ui_->Run([&] { DestroyWindow(shown.window); });
    }
}

// The black pixels of bordered controls showing black text, which the
// system paints for them: each reads 000000 and is found there, as the
// screen shows it. A read inside the client area is settled on its part,
// never on the whole window's picture, which Wine lays out without the
// border.
TEST_F(PixelPathTest, BlackTextOfBorderedControlsReadsBlack) {
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const ControlKind controls[] = {
        {"EDIT", WS_POPUP | ES_MULTILINE, WS_EX_CLIENTEDGE | WS_EX_TOPMOST},
        {"LISTBOX", WS_POPUP | WS_BORDER, WS_EX_TOPMOST},
        {"STATIC", WS_OVERLAPPEDWINDOW, WS_EX_TOPMOST}};
    int32_t left = screenWidth - 450;
    for (const ControlKind& c : controls) {
        const ShownControl shown = ShowControl(c, "Black 0123 Wg", {left, 800, left + 140, 880});
        left += 150;
        ASSERT_NE(nullptr, shown.window) << c.windowClass;
        const RECT& client = shown.client;
        const POINT& origin = shown.origin;
        const std::string& h = shown.handle;
        int32_t black = 0, wrong = 0;
        std::string first;
        for (int32_t y = 0; y < client.bottom; ++y) {
            for (int32_t x = 0; x < client.right; ++x) {
                if (ScreenColor(origin.x + x, origin.y + y) != 0x000000) continue;
                ++black;
                const std::string at = Numbers({x, y});
                const std::string read = plugin_.Call("GetPixelColor", h + "," + at).text;
                const std::string found =
                    plugin_.Call("FindColor", h + "," + Numbers({x, y, x + 1, y + 1}) + ",000000")
                        .text;
                if (read != "000000" || found != std::to_string(x) + "|" + std::to_string(y)) {
                    if (wrong++ == 0) first = at + ": " + read + ", found " + found;
                }
            }
        }
        EXPECT_GT(black, 20) << c.windowClass << " shows its text";
        EXPECT_EQ(0, wrong) << c.windowClass << ", of " << black << " black pixels; first at "
                            << first;
        ui_->Run([&] { DestroyWindow(shown.window); });
    }
}

// Every context, bitmap, section and block of either path given back.
TEST_F(PixelPathTest, BothPathsGiveBackEverything) {
    std::vector<Query> queries = QueriesFor(fixtures_[0]);
    for (PathRequest path : {PathRequest::InPlace, PathRequest::Converted}) {
        auto round = [&] {
            for (size_t i = 0; i < queries.size(); i += 7)
                Answer(fixtures_[0].window, queries[i], path);
        };
        round();  // lets the platform fill its own caches first
        const int slotsBefore = CountFreeGdiSlots();
        const size_t commitBefore = PrivateCommitBytes();
        for (int r = 0; r < 20; ++r) round();
        EXPECT_EQ(slotsBefore, CountFreeGdiSlots());
        EXPECT_LE(PrivateCommitBytes(), commitBefore + 64 * 1024);
    }
}

}  // namespace
