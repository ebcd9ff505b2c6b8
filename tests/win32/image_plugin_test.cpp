// PixaloomImage.dll as a host meets it: its exports and table; templates
// saved by the console's snapshot --rect from framed, covered and partly
// off-screen windows, found at their places; every image file format, the
// files that are none and the paths that name none; similarity, the
// transparent colour and alpha; windows that can't be read; the colour count
// and the checksum. Runs on the usual screen and again on one of 16 bits a
// pixel, where every answer is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "commands/image/pixaloom_image_commands.h"
#include "imaging/checksum.h"
#include "imaging/win32_owners.h"
#include "tests/support/code_page.h"
#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/image_file_fixtures.h"
#include "tests/support/plugin_table.h"
#include "tests/support/plugin_under_test.h"
#include "tools/host/verbs/console_verbs.h"

namespace {

const char* const kModule = "PixaloomImage.dll";

const std::vector<ExpectedCommand> kTable = {
    {"FindImage", 6,
     "Find image in background window(window handle, left, top, right, bottom, image file) "
     "[return the coordinates separated by | ]"},
    {"FindImageEx", 9,
     "Find image in background window(window handle, left, top, right, bottom, image file, "
     "start from, similarity, transparent color) [return the coordinates separated by | ]"},
    {"CountColor", 7,
     "Count color in background window(window handle, left, top, right, bottom, color, "
     "similarity) [return the number of pixels]"},
    {"GetAreaChecksum", 5,
     "Get checksum of area in background window(window handle, left, top, right, bottom) "
     "[return the checksum]"},
};

// The same four exports by name and by ordinal, the table as built in, and
// cdecl handlers.
TEST(ImagePluginTest, ExportsAndTable) {
    PluginUnderTest plugin(ProgramFolder() + kModule);
    ASSERT_TRUE(plugin.loaded()) << plugin.error();
    PluginExports byName = {}, byOrdinal = {};
    ASSERT_TRUE(FindExportsByName(plugin.module(), &byName));
    ASSERT_TRUE(FindExportsByOrdinal(plugin.module(), &byOrdinal));
    EXPECT_EQ(0, std::memcmp(&byName, &byOrdinal, sizeof(byName)));
    EXPECT_EQ(nullptr, GetProcAddress(plugin.module(), MAKEINTRESOURCEA(5)));

    ExpectTableAsBuiltIn(plugin.exports(), "Find image in background window", kTable);
    ExpectTableAsBuiltIn(plugin.exports(), kPixaloomImageModule.description,
                         SpecifiedTable(kPixaloomImageModule));
    EXPECT_EQ(2, plugin.exports().getFormatVersion());
    for (const ExpectedCommand& c : kTable) {
        const CallOutcome outcome = plugin.Call(c.name, "0,1,2,3,4,5,6,7,8");
        EXPECT_EQ(-8, outcome.stackDelta) << c.name;
        EXPECT_EQ("False", outcome.text) << c.name;
        EXPECT_TRUE(outcome.guardIntact) << c.name;
    }
}

constexpr int32_t kBackground = 0xE0E0E0;

bool ScreenHasTrueColour() {
    const WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), BITSPIXEL) >= 24;
}

// A place of a picture in the window painted with the files' pictures.
struct Placed {
    int32_t x, y;
};

class ImageCommandsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch_ = new ScratchFolder(L"pixaloom-image-commands");
        ui_ = new FixtureThread;
        covered_ = ui_->Create({200, 150, 300, 200});
        cover_ = ui_->Create({180, 130, 360, 280, kCoverColor, false, true});
        offLeftTop_ = ui_->Create({-120, -80, 300, 200});
        offRightBottom_ = ui_->Create({1280 - 150, 1024 - 100, 300, 200});
        // Every file's picture painted once.
        pictures_ = ui_->Create({600, 420, 120, 60, kBackground});
        fixtures_ = new std::vector<ImageFileFixture>(EveryImageFormat());
        places_ = new std::vector<Placed>(fixtures_->size());
        // Pictures with clear pixels first: of two places a template of them
        // has (its own, and an opaque picture of the same colours), the first
        // is its own, found only if the clear pixels are not compared.
        std::map<std::vector<int32_t>, Placed> painted;
        ui_->Run([&] {
            for (bool clear : {true, false}) {
                for (size_t i = 0; i < fixtures_->size(); ++i) {
                    const TestPicture& p = (*fixtures_)[i].picture;
                    if (HasClearPixels(p) != clear) continue;
                    std::vector<int32_t> key = p.colors;
                    key.insert(key.end(), p.alpha.begin(), p.alpha.end());
                    const Placed at = {2 + static_cast<int32_t>(painted.size() % 12) * 9,
                                       2 + static_cast<int32_t>(painted.size() / 12) * 7};
                    const auto inserted = painted.insert({key, at});
                    (*places_)[i] = inserted.first->second;
                    if (inserted.second) Paint(p, at);
                }
            }
        });
    }
    static bool HasClearPixels(const TestPicture& p) {
        for (uint8_t a : p.alpha) {
            if (a == 0) return true;
        }
        return false;
    }
    // On the UI thread; pixels of alpha 0 in the background's colour.
    static void Paint(const TestPicture& p, Placed at) {
        for (int32_t y = 0; y < p.height; ++y) {
            for (int32_t x = 0; x < p.width; ++x) {
                const size_t k = static_cast<size_t>(y) * p.width + x;
                FillClientRect(pictures_, {at.x + x, at.y + y, at.x + x + 1, at.y + y + 1},
                               p.alpha[k] == 0 ? kBackground : p.colors[k]);
            }
        }
    }
    static void TearDownTestSuite() {
        delete ui_;
        delete scratch_;
        delete fixtures_;
        delete places_;
    }
    void SetUp() override {
        ASSERT_TRUE(plugin_.loaded()) << plugin_.error();
        ASSERT_TRUE(scratch_->made());
    }

    std::string Call(const char* command, HWND window, const std::string& rest) {
        const CallOutcome outcome = plugin_.Call(command, HandleText(window) + "," + rest);
        EXPECT_EQ(0, outcome.returned);
        EXPECT_TRUE(outcome.guardIntact);
        EXPECT_EQ(-8, outcome.stackDelta);
        return outcome.text;
    }
    // A file of the folder by its name there, in the ANSI code page.
    static std::string PathOf(const std::wstring& name) {
        return ScratchFolder::Ansi(scratch_->folder_ + L"\\" + name);
    }
    // A picture written as a 24-bit BMP into the folder under `name`.
    static std::string Written(const std::wstring& name, const TestPicture& picture) {
        EXPECT_TRUE(
            scratch_->WriteFile(scratch_->folder_ + L"\\" + name, BmpFile(picture, 24, false)));
        return PathOf(name);
    }
    // The template the console's snapshot --rect saves of a client rectangle
    // of the window, the console's code run here: under Wine a window of
    // another process paints nothing.
    static std::string Snapshot(HWND window, const int32_t (&rect)[4], const std::wstring& name) {
        SnapshotRequest request;
        request.handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
        request.handleText = HandleText(window);
        request.path = PathOf(name);
        request.area = SnapshotArea::Rect;
        std::copy(rect, rect + 4, request.rect);
        std::ostringstream out, err;
        EXPECT_EQ(0, ::Snapshot(request, out, err)) << err.str();
        return request.path;
    }

    static FixtureThread* ui_;
    static ScratchFolder* scratch_;
    static HWND covered_, cover_, offLeftTop_, offRightBottom_, pictures_;
    static std::vector<ImageFileFixture>* fixtures_;
    static std::vector<Placed>* places_;
    PluginUnderTest plugin_{ProgramFolder() + kModule};
};

FixtureThread* ImageCommandsTest::ui_ = nullptr;
ScratchFolder* ImageCommandsTest::scratch_ = nullptr;
HWND ImageCommandsTest::covered_, ImageCommandsTest::cover_, ImageCommandsTest::offLeftTop_,
    ImageCommandsTest::offRightBottom_, ImageCommandsTest::pictures_;
std::vector<ImageFileFixture>* ImageCommandsTest::fixtures_ = nullptr;
std::vector<Placed>* ImageCommandsTest::places_ = nullptr;

// Every pattern pixel is unique, so a template of it has one place: found
// there in reading order and nearest the centre, inside the client area, on
// its edges and corners, across the frame (negative coordinates), in a
// covered window and in windows partly off the screen.
TEST_F(ImageCommandsTest, SnapshotTemplatesFoundAtTheirPlaces) {
    int places = 0;
    for (HWND window : {covered_, offLeftTop_, offRightBottom_}) {
        const POINT o = ClientOffsetOf(window);
        RECT bounds;
        GetWindowRect(window, &bounds);
        const int32_t right = bounds.right - bounds.left - o.x;
        const int32_t bottom = bounds.bottom - bounds.top - o.y;
        ASSERT_GE(right - 300, 3);
        ASSERT_GE(o.x, 3);
        const std::string whole = std::to_string(-o.x) + "," + std::to_string(-o.y) + "," +
                                  std::to_string(right) + "," + std::to_string(bottom);
        const int32_t rects[][4] = {
            {10, 20, 26, 36},
            {0, 0, 16, 16},
            {284, 184, 300, 200},
            {-3, -3, 13, 13},
            {-3, 90, 5, 110},
            {292, -3, 303, 9},
            {120, 190, 152, 203},
            // Thin ones: at 16 bits a pixel neighbouring colours of the
            // pattern come out alike, and these have more places.
            {150, 100, 151, 101},
            {40, 60, 41, 90},
            {70, 199, 130, 200},
        };
        const size_t thin = 7;
        for (const auto& r : rects) {
            if (&r - rects >= static_cast<ptrdiff_t>(thin) && !ScreenHasTrueColour()) continue;
            const std::string rect = std::to_string(r[0]) + "," + std::to_string(r[1]) + "," +
                                     std::to_string(r[2]) + "," + std::to_string(r[3]);
            const std::string path =
                Snapshot(window, r, L"place " + std::to_wstring(places++) + L".png");
            const std::string at = PointText(r[0], r[1]);
            EXPECT_EQ(at, Call("FindImage", window, whole + ",\"" + path + "\"")) << rect;
            EXPECT_EQ(at, Call("FindImageEx", window, whole + ",\"" + path + "\",1,1,")) << rect;
            // The rectangle that holds the template exactly, and one a pixel
            // short on a side longer than one.
            EXPECT_EQ(at, Call("FindImageEx", window, rect + ",\"" + path + "\",1,1,")) << rect;
            const bool narrower = r[2] - r[0] > 1;
            if (!narrower && r[3] - r[1] == 1) continue;
            const std::string shorter = std::to_string(r[0]) + "," + std::to_string(r[1]) + "," +
                                        std::to_string(r[2] - narrower) + "," +
                                        std::to_string(r[3] - !narrower);
            EXPECT_EQ("-1|-1", Call("FindImage", window, shorter + ",\"" + path + "\"")) << rect;
        }
    }
    EXPECT_GE(places, 20);
}

// Each file format's picture where it was painted, alpha 0 not compared; by
// both orders where it has one place.
TEST_F(ImageCommandsTest, EveryFileFormat) {
    const std::vector<std::string> paths = WriteFixtures(scratch_, *fixtures_);
    for (size_t i = 0; i < fixtures_->size(); ++i) {
        const std::string at = PointText((*places_)[i].x, (*places_)[i].y);
        const std::string rest = "0,0,120,60,\"" + paths[i] + "\"";
        EXPECT_EQ(at, Call("FindImage", pictures_, rest)) << (*fixtures_)[i].name;
        if (!HasClearPixels((*fixtures_)[i].picture)) {
            EXPECT_EQ(at, Call("FindImageEx", pictures_, rest + ",1,1,")) << (*fixtures_)[i].name;
        }
    }
}

// Two places of one template: the first in reading order, or the one
// nearest the rectangle's centre. Similarity as FindColorEx's; pixels of the
// transparent colour match any pixel.
TEST_F(ImageCommandsTest, OrderSimilarityAndTransparentColour) {
    HWND twice = ui_->Create({700, 100, 120, 80, 0xFFFFFF, false});
    // Black pixels of the pattern, at (20, 10) and (80, 40): centres (22,
    // 11.5) and (82, 41.5), the second nearer (59.5, 39.5).
    const char* const shape[] = {"X.XX.", ".X..X", "XX.X.", "..X.X"};
    TestPicture exact = {5, 4, {}, {}}, alike = exact, clear = exact;
    ui_->Run([&] {
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 5; ++x) {
                const bool black = shape[y][x] == 'X';
                for (int32_t dx : {20, 80}) {
                    if (black)
                        FillClientRect(twice, {dx + x, dx / 2 + y, dx + x + 1, dx / 2 + y + 1}, 0);
                }
                exact.colors.push_back(black ? 0x000000 : 0xFFFFFF);
                alike.colors.push_back(black ? 0x000000
                                             : 0xF0F0E6);  // 25 off in blue, 15 in others
                clear.colors.push_back(black ? 0x000000 : 0xFF00FF);
            }
        }
    });
    exact.alpha = alike.alpha = clear.alpha = std::vector<uint8_t>(20, 255);
    const std::string e = Written(L"exact.bmp", exact), n = Written(L"near.bmp", alike),
                      c = Written(L"clear.bmp", clear);
    const std::string all = "0,0,120,80,\"";
    const struct {
        const char* command;
        std::string rest;
        const char* expected;
    } cases[] = {
        {"FindImage", all + e + "\"", "20|10"},
        {"FindImageEx", all + e + "\",0,1,", "20|10"},
        {"FindImageEx", all + e + "\",1,1,", "80|40"},
        {"FindImageEx", "50,0,120,80,\"" + e + "\",0,1,", "80|40"},
        {"FindImageEx", all + e + "\",2,1,", "False"},
        {"FindImage", all + n + "\"", "-1|-1"},
        {"FindImageEx", all + n + "\",0,0.91,", "-1|-1"},
        {"FindImageEx", all + n + "\",0,0.9,", "20|10"},
        {"FindImageEx", all + n + "\",1,0.9,", "80|40"},
        // Similarity 0 takes every place: the first, or the one nearest the centre.
        {"FindImageEx", all + n + "\",0,0,", "0|0"},
        {"FindImageEx", all + n + "\",1,0,", "57|38"},
        {"FindImageEx", all + n + "\",0,1.5,", "False"},
        {"FindImage", all + c + "\"", "-1|-1"},
        {"FindImageEx", all + c + "\",0,1,FF00FF", "20|10"},
        {"FindImageEx", all + c + "\",1,1,0xff00ff", "80|40"},
        {"FindImageEx", all + c + "\",0,1,FF00FE", "-1|-1"},
        // A template larger than the rectangle has no place in it.
        {"FindImage", "20,10,24,14,\"" + e + "\"", "-1|-1"},
        {"FindImage", "0,0,0,80,\"" + e + "\"", "False"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(k.expected, Call(k.command, twice, k.rest)) << k.command << " " << k.rest;
    }
    ui_->Destroy(twice);
}

// Files that give no image, and paths of every kind: relative to the current
// folder, with spaces and commas (quoted), of 259 bytes and of 260.
TEST_F(ImageCommandsTest, FilesAndPaths) {
    const TestPicture p = (*fixtures_)[0].picture;
    const std::string at = PointText((*places_)[0].x, (*places_)[0].y);
    const std::string good = BmpFile(p, 24, false);
    std::string damaged = good;
    damaged.resize(60);
    const std::wstring& root = scratch_->folder_;
    ASSERT_TRUE(scratch_->WriteFile(root + L"\\cut.bmp", damaged));
    ASSERT_TRUE(scratch_->WriteFile(root + L"\\text.png", "no picture"));
    ASSERT_TRUE(scratch_->WriteFile(root + L"\\empty.bmp", ""));
    ASSERT_TRUE(scratch_->MakeFolder(root + L"\\folder.bmp"));
    ASSERT_TRUE(scratch_->MakeFolder(root + L"\\with spaces, commas"));
    ASSERT_TRUE(scratch_->WriteFile(root + L"\\with spaces, commas\\a, b.bmp", good));
    std::wstring deep = root;
    const std::wstring leaf = L"\\leaf.bmp";
    while (deep.size() + leaf.size() < 259) {
        deep +=
            L"\\" + std::wstring(std::min<size_t>(60, 259 - leaf.size() - deep.size() - 1), L'd');
        ASSERT_TRUE(scratch_->MakeFolder(deep));
    }
    ASSERT_EQ(259u, deep.size() + leaf.size());
    ASSERT_TRUE(scratch_->WriteFile(deep + leaf, good));
    ASSERT_TRUE(scratch_->WriteFile(deep + L"\\leaf.bmpx", good));
    const std::string r = ScratchFolder::Ansi(root);
    const std::string deepAnsi = ScratchFolder::Ansi(deep);
    const struct {
        std::string field;
        std::string expected;
    } cases[] = {
        {"\"" + r + "\\with spaces, commas\\a, b.bmp\"", at},
        // Unquoted, the commas end the field.
        {r + "\\with spaces, commas\\a, b.bmp", "False"},
        {ScratchFolder::Ansi(deep + leaf), at},
        {ScratchFolder::Ansi(deep) + "\\leaf.bmpx", "False"},
        {"\"" + std::string(600, 'a') + "\"", "False"},
        {r + "\\cut.bmp", "False"},
        {r + "\\text.png", "False"},
        {r + "\\empty.bmp", "False"},
        {r + "\\folder.bmp", "False"},
        {r, "False"},
        {r + "\\missing.bmp", "False"},
        {"", "False"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Call("FindImage", pictures_, "0,0,120,60," + c.field)) << c.field;
    }
    // A relative path is taken from the current folder.
    wchar_t before[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, before), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW((root + L"\\with spaces, commas").c_str()));
    EXPECT_EQ(at, Call("FindImage", pictures_, "0,0,120,60,\"a, b.bmp\""));
    EXPECT_EQ(at, Call("FindImage", pictures_, "0,0,120,60,\"..\\with spaces, commas\\a, b.bmp\""));
    SetCurrentDirectoryW(before);
}

// 16 x 16 pixels of the pattern with their top-left pixel at (x, y): a
// template with that one place in the covered window.
TestPicture PatternAt(int32_t x, int32_t y) {
    TestPicture p = {16, 16, {}, std::vector<uint8_t>(256, 255)};
    for (int32_t dy = 0; dy < 16; ++dy) {
        for (int32_t dx = 0; dx < 16; ++dx) p.colors.push_back(PatternColor(x + dx, y + dy));
    }
    return p;
}

// The file is read at every call: written again between two calls with
// other bytes of the same size, each time the call finds the picture the
// file holds then, kept pixels of its earlier bytes or not.
TEST_F(ImageCommandsTest, AFileWrittenAgainIsReadAsItIsNow) {
    const POINT places[] = {{10, 20}, {150, 100}, {31, 7}};
    std::vector<std::string> files;
    for (const POINT& at : places) files.push_back(BmpFile(PatternAt(at.x, at.y), 24, false));
    ASSERT_EQ(files[0].size(), files[2].size());
    const std::wstring name = scratch_->folder_ + L"\\written again.bmp";
    ASSERT_TRUE(scratch_->WriteFile(name, files[0]));
    const std::string rest = "0,0,300,200,\"" + PathOf(L"written again.bmp") + "\"";
    for (int call = 0; call < 30; ++call) {
        // 0, 1, 2, 0, 1, 2...: each of the three bytes met again after others.
        const size_t now = call % 3;
        ASSERT_TRUE(ScratchFolder::Rewrite(name, files[now]));
        EXPECT_EQ(PointText(places[now].x, places[now].y), Call("FindImage", covered_, rest))
            << "call " << call;
    }
}

// A 32-bit BMP in which every pixel's alpha is 0 is opaque, found at its
// place only, under either header; one whose alpha is in use leaves its
// pixels of alpha 0 out, so that what they hold does not matter, while an
// opaque one of the same pixels matches nowhere.
TEST_F(ImageCommandsTest, ThirtyTwoBitBmpAlpha) {
    TestPicture unset = PatternAt(40, 50);
    unset.alpha.assign(unset.alpha.size(), 0);
    TestPicture used = PatternAt(40, 50), opaque;
    for (size_t i = 0; i < used.colors.size(); i += 7) {
        used.colors[i] = 0x00FF00;
        used.alpha[i] = 0;
    }
    opaque = used;
    opaque.alpha.assign(opaque.alpha.size(), 255);
    const struct {
        const wchar_t* name;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {L"unset-info.bmp", Bmp32File(unset, BmpHeader::Info), "40|50"},
        {L"unset-v5.bmp", Bmp32File(unset, BmpHeader::V5), "40|50"},
        {L"used-v5.bmp", Bmp32File(used, BmpHeader::V5), "40|50"},
        {L"opaque-v5.bmp", Bmp32File(opaque, BmpHeader::V5), "-1|-1"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(scratch_->WriteFile(scratch_->folder_ + L"\\" + c.name, c.bytes));
        EXPECT_EQ(c.expected, Call("FindImage", covered_, "0,0,300,200,\"" + PathOf(c.name) + "\""))
            << ScratchFolder::Ansi(c.name);
    }
}

// Host threads at once, each over more templates than the module keeps (8)
// and in an order of its own, so that templates are let go while others
// use them: every answer right.
TEST_F(ImageCommandsTest, ThreadsShareTheKeptTemplates) {
    constexpr int kTemplates = 12, kThreads = 8, kCallsEach = 60;
    std::vector<std::string> rests, answers;
    for (int i = 0; i < kTemplates; ++i) {
        const int32_t x = 8 * i, y = 3 * i;
        const std::wstring name = L"shared " + std::to_wstring(i) + L".bmp";
        Written(name, PatternAt(x, y));
        rests.push_back("0,0,300,200,\"" + PathOf(name) + "\"");
        answers.push_back(PointText(x, y));
    }
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&, t] {
            for (int call = 0; call < kCallsEach; ++call) {
                const int i = (call * (t + 1) + t) % kTemplates;
                const CallOutcome outcome = plugin_.Call(
                    "FindImage", HandleText(covered_) + "," + rests[static_cast<size_t>(i)]);
                if (outcome.text != answers[static_cast<size_t>(i)]) ++wrong[t];
            }
        });
    }
    for (std::thread& host : hosts) host.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(0, wrong[t]) << "thread " << t;
}

// Windows that can't be read answer "False", never a place: minimised, hung,
// and changed while they painted for the call.
TEST_F(ImageCommandsTest, UnreadableWindowsAnswerFalse) {
    const std::string path = Snapshot(covered_, {10, 10, 30, 30}, L"unreadable.png");
    const std::string rest = "0,0,300,200,\"" + path + "\"";
    ASSERT_EQ("10|10", Call("FindImage", covered_, rest));
    FixtureThread own;
    HWND minimised = own.Create({{300, 300, 300, 200}});
    own.Run([&] { ShowWindow(minimised, SW_MINIMIZE); });
    const struct {
        const char* command;
        std::string rest;
    } calls[] = {{"FindImage", rest},
                 {"FindImageEx", rest + ",1,0.5,"},
                 {"CountColor", "0,0,300,200,000000,0"},
                 {"GetAreaChecksum", "0,0,300,200"}};
    for (const auto& c : calls) {
        EXPECT_EQ("False", Call(c.command, minimised, c.rest)) << c.command;
        // A window changes at its first painting for the call: a window of
        // its own for each call.
        for (auto change :
             {FixtureWindowSpec::Change::Resizes, FixtureWindowSpec::Change::MovesItsClient,
              FixtureWindowSpec::Change::Minimises}) {
            FixtureWindowSpec changing{{300, 300, 300, 200}};
            changing.changesAtPrint = 1;
            changing.change = change;
            EXPECT_EQ("False", Call(c.command, own.Create(changing), c.rest))
                << c.command << " " << static_cast<int>(change);
        }
    }
    HWND hung = own.Create({{300, 300, 300, 200}});
    own.Block();
    for (int i = 0; i < 1000 && !IsHungAppWindow(hung); ++i) Sleep(20);
    for (const auto& c : calls) EXPECT_EQ("False", Call(c.command, hung, c.rest)) << c.command;
    own.Unblock();
}

// The checksum is zlib's CRC-32 of the blue, green, red bytes of the part
// within the window: the same at every depth for a window that paints in
// colours every depth holds, and of the pattern on a true-colour screen.
TEST_F(ImageCommandsTest, AreaChecksum) {
    HWND plain = ui_->Create({700, 300, 40, 30, 0x00FF00, false});
    ui_->SetClientPixel(plain, 3, 4, 0xFF0000);
    const auto crcOf = [](const std::vector<int32_t>& colors) {
        std::string bytes;
        for (int32_t c : colors) bytes += {char(c >> 16), char(c >> 8), char(c)};
        char text[9];
        std::snprintf(text, sizeof(text), "%08X",
                      Crc32(0, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return std::string(text);
    };
    std::vector<int32_t> rows;
    for (int32_t y = 2; y < 6; ++y) {
        for (int32_t x = 1; x < 5; ++x) rows.push_back(x == 3 && y == 4 ? 0xFF0000 : 0x00FF00);
    }
    EXPECT_EQ(crcOf(rows), Call("GetAreaChecksum", plain, "1,2,5,6"));
    // The rectangle cut to the window's picture.
    rows.assign(2 * 3, 0x00FF00);
    EXPECT_EQ(crcOf(rows), Call("GetAreaChecksum", plain, "38,27,100,100"));
    EXPECT_EQ("00000000", Call("GetAreaChecksum", plain, "1000,1000,1010,1010"));
    EXPECT_EQ("False", Call("GetAreaChecksum", plain, "5,5,5,10"));
    if (ScreenHasTrueColour()) {
        std::vector<int32_t> pattern;
        for (int32_t y = -2; y < 10; ++y) {
            for (int32_t x = 290; x < 300; ++x) {
                pattern.push_back(y < 0 ? kFrameColor : PatternColor(x, y));
            }
        }
        EXPECT_EQ(crcOf(pattern), Call("GetAreaChecksum", covered_, "290,-2,300,10"));
    }
    ui_->Destroy(plain);
}

// The pixels near a colour, counted in the part within the window.
TEST_F(ImageCommandsTest, CountColor) {
    HWND plain = ui_->Create({700, 300, 40, 30, 0x00FF00, false});
    ui_->Run([&] {
        FillClientRect(plain, {0, 0, 10, 3}, 0x0000FF);
        FillClientRect(plain, {0, 3, 10, 4}, 0x0000F0);
    });
    const struct {
        const char* rest;
        const char* expected;
    } cases[] = {
        {"0,0,40,30,0000FF,1", "30"},   {"0,0,40,30,0000FF,0.9", "40"},
        {"0,0,40,30,0x0000ff,1", "30"}, {"5,1,100,100,0000FF,1", "10"},
        {"0,0,40,30,00FF00,1", "1160"}, {"0,0,40,30,123456,0", "1200"},
        {"0,0,40,30,123456,1", "0"},    {"-10,-10,0,0,00FF00,1", "0"},
        {"0,0,40,30,-1,1", "False"},    {"0,0,40,30,00FF00,1.5", "False"},
        {"0,0,0,30,00FF00,1", "False"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, Call("CountColor", plain, c.rest)) << c.rest;
    if (ScreenHasTrueColour()) {
        // Within 25 of red 30, green 20: columns 5 to 55, rows 0 to 45.
        EXPECT_EQ("2346", Call("CountColor", covered_,
                               "0,0,200,150," + ColorText(PatternColor(30, 20)) + ",0.9"));
    }
    ui_->Destroy(plain);
}

// A path outside ASCII in the ANSI code page 936 (LC_ALL=zh_CN.UTF-8 and its
// locale, tests/win32/CMakeLists.txt).
class ChineseCodePage : public ImageCommandsTest {};

TEST_F(ChineseCodePage, PathOutsideAscii) {
    ASSERT_EQ(936u, GetACP()) << "needs LC_ALL=zh_CN.UTF-8 for Wine";
    const std::wstring name = L"\x6309\x94ae.bmp";  // "button"
    ASSERT_TRUE(scratch_->WriteFile(scratch_->folder_ + L"\\" + name,
                                    BmpFile((*fixtures_)[0].picture, 24, true)));
    const std::string path = PathOf(name);
    std::string utf8Tail;
    ASSERT_TRUE(FromUtf8("\\\xE6\x8C\x89\xE9\x92\xAE.bmp", 0, &utf8Tail));
    ASSERT_EQ(path.substr(path.size() - utf8Tail.size()), utf8Tail);
    EXPECT_EQ(PointText((*places_)[0].x, (*places_)[0].y),
              Call("FindImage", pictures_, "0,0,120,60," + path));
}

}  // namespace
