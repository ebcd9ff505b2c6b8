// The inspector on the guide's example window in this process (so that the
// window paints itself for it): what it reads for a point, and its window
// read back field by field as the mouse moves and the freeze key is pressed.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture_window.h"
#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tools/example/example_window.h"
#include "tools/host/rgb_image.h"
#include "tools/spy/point_readout.h"
#include "tools/spy/spy_window.h"

namespace {

// The readout each point should give, in the example window's client coordinates.
struct Expected {
    const char* what;
    POINT client;
    const char* picture;  // the window's own colour there
    bool covered;         // the screen shows the overlay there
    bool frame;           // the screen shows the frame as the system draws it
    const char* found;    // FindColor over the whole client area for that colour
};

const Expected kPoints[] = {
    {"the nearly blue square under the overlay", {125, 75}, "F01818", true, false, "120|70"},
    {"the caption", {120, -10}, "C08040", false, true, "-1|-1"},
    {"the blue square in sight", {205, 25}, "FF0000", false, false, "200|20"},
};

class SpyTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        scene_ = CreateExampleScene(*ui_);
        Sleep(200);  // lets the display show the overlay
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }

    static POINT OnScreen(POINT client) {
        ClientToScreen(scene_.window, &client);
        return client;
    }
    static std::string H() { return HandleText(scene_.window); }
    static std::string ScreenText(POINT screen) {
        return ColorText(ScreenColor(screen.x, screen.y));
    }

    static FixtureThread* ui_;
    static ExampleScene scene_;
    PluginUnderTest plugin_;
};

FixtureThread* SpyTest::ui_ = nullptr;
ExampleScene SpyTest::scene_;

TEST_F(SpyTest, ReadsTheWindowUnderAnOverlayAndItsFrame) {
    RECT bounds;
    GetWindowRect(scene_.window, &bounds);
    for (const Expected& e : kPoints) {
        const POINT screen = OnScreen(e.client);
        ASSERT_EQ(scene_.window, TopLevelWindowAt(screen)) << e.what;
        PointReadout r;
        ASSERT_TRUE(ReadPoint(plugin_.exports(), TopLevelWindowAt(screen), screen, &r)) << e.what;
        EXPECT_EQ(H(), r.handleText) << e.what;
        EXPECT_EQ("PixaloomPaintedWindow", r.window.className);
        EXPECT_EQ("Pixaloom example", r.window.title);
        EXPECT_TRUE(EqualRect(&bounds, &r.window.bounds)) << e.what;
        EXPECT_EQ(example::kClientWidth, r.window.clientSize.cx);
        EXPECT_EQ(example::kClientHeight, r.window.clientSize.cy);
        EXPECT_EQ(e.client.x, r.client.x) << e.what;
        EXPECT_EQ(e.client.y, r.client.y) << e.what;
        EXPECT_EQ(e.picture, r.pictureColor) << e.what;
        EXPECT_EQ(ScreenText(screen), r.screenColor) << e.what;
        if (e.covered) {
            EXPECT_EQ(ColorText(kCoverColor), r.screenColor) << e.what;
        }
        EXPECT_EQ(e.covered || e.frame, r.differs) << e.what << ": screen " << r.screenColor;
        const std::string point = std::to_string(e.client.x) + "," + std::to_string(e.client.y);
        EXPECT_EQ("GetPixelColor(" + H() + "," + point + ") = " + e.picture, r.getPixelCall);
        EXPECT_EQ("FindColor(" + H() + ",0,0,240,160," + e.picture + ") = " + e.found, r.findColorCall);

        // The zoom is the window's picture around the point, the point in its middle.
        ASSERT_EQ(2 * kZoomRadius + 1, r.zoom.width) << e.what;
        ASSERT_EQ(2 * kZoomRadius + 1, r.zoom.height) << e.what;
        for (const POINT step : {POINT{0, 0}, POINT{-kZoomRadius, -kZoomRadius}, POINT{kZoomRadius, 3}}) {
            const uint8_t* rgb = r.zoom.rgb.data() +
                                 ((kZoomRadius + step.y) * r.zoom.width + kZoomRadius + step.x) * 3;
            const int32_t shown = (rgb[2] << 16) | (rgb[1] << 8) | rgb[0];
            const std::string there = std::to_string(e.client.x + step.x) + "," +
                                      std::to_string(e.client.y + step.y);
            EXPECT_EQ(plugin_.Call("GetPixelColor", H() + "," + there).text, ColorText(shown))
                << e.what << ", zoom at client " << there;
        }
    }
}

TEST_F(SpyTest, NoReadoutOverTheDesktopNorOfAGoneWindow) {
    // The bottom right corner of the screen, where no test window lies.
    EXPECT_EQ(nullptr, TopLevelWindowAt({GetSystemMetrics(SM_CXSCREEN) - 1,
                                         GetSystemMetrics(SM_CYSCREEN) - 1}));
    PointReadout r;
    r.handleText = "kept";
    EXPECT_FALSE(ReadPoint(plugin_.exports(), nullptr, {0, 0}, &r));
    HWND gone = ui_->Create({700, 700, 10, 10});
    ui_->Destroy(gone);
    EXPECT_FALSE(ReadPoint(plugin_.exports(), gone, {705, 705}, &r));
    EXPECT_EQ("kept", r.handleText);
}

// The inspector's window on a UI thread of its own, read back through its fields.
class SpyWindowTest : public SpyTest {
protected:
    void SetUp() override {
        SpyTest::SetUp();
        spyThread_.Run([&] { spy_ = CreateSpyWindow(plugin_.exports(), 600, 60); });
        ASSERT_NE(nullptr, spy_);
    }
    void TearDown() override {
        spyThread_.Run([&] { DestroyWindow(spy_); });
    }
    std::string Field(int field) const {
        char text[512] = "";
        GetDlgItemTextA(spy_, field, text, sizeof(text));
        return text;
    }
    // Waits until the field shows `text`, as the inspector's timer gets to it.
    bool WaitForField(int field, const std::string& text) const {
        for (int tries = 0; tries < 100; ++tries) {
            if (Field(field) == text) return true;
            Sleep(50);
        }
        return false;
    }
    static void PressFreezeKey() {
        INPUT keys[6] = {};
        const WORD codes[3] = {VK_CONTROL, VK_MENU, kFreezeKey};
        for (int i = 0; i < 3; ++i) {
            keys[i].type = keys[5 - i].type = INPUT_KEYBOARD;
            keys[i].ki.wVk = keys[5 - i].ki.wVk = codes[i];
            keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
        }
        ASSERT_EQ(6u, SendInput(6, keys, sizeof(INPUT)));
    }
    static std::string ClipboardText() {
        std::string text;
        if (!OpenClipboard(nullptr)) return "(clipboard busy)";
        HANDLE data = GetClipboardData(CF_TEXT);
        if (data != nullptr) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
    // Every field as the readout of `e` should fill it.
    void ExpectFields(const Expected& e) const {
        RECT b;
        GetWindowRect(scene_.window, &b);
        const std::string point = std::to_string(e.client.x) + "," + std::to_string(e.client.y);
        EXPECT_EQ(H(), Field(kFieldHandle)) << e.what;
        EXPECT_EQ("PixaloomPaintedWindow", Field(kFieldClass));
        EXPECT_EQ("Pixaloom example", Field(kFieldTitle));
        EXPECT_EQ(std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) +
                      "," + std::to_string(b.bottom),
                  Field(kFieldWindowRect));
        EXPECT_EQ("240 x 160", Field(kFieldClientSize));
        EXPECT_EQ(point, Field(kFieldClientPoint)) << e.what;
        EXPECT_EQ(e.picture, Field(kFieldPicture)) << e.what;
        EXPECT_EQ(ScreenText(OnScreen(e.client)), Field(kFieldScreen)) << e.what;
        EXPECT_EQ(e.covered || e.frame ? "differs: the screen shows another colour" : "same",
                  Field(kFieldDiffers))
            << e.what;
        EXPECT_EQ("GetPixelColor(" + H() + "," + point + ") = " + e.picture, Field(kFieldGetPixelCall));
        EXPECT_EQ("FindColor(" + H() + ",0,0,240,160," + e.picture + ") = " + e.found,
                  Field(kFieldFindColorCall));
    }

    FixtureThread spyThread_;
    HWND spy_ = nullptr;
};

TEST_F(SpyWindowTest, FieldsFollowTheMouseUntilFrozen) {
    const Expected& covered = kPoints[0];
    const Expected& caption = kPoints[1];
    const Expected& inSight = kPoints[2];
    for (const Expected* e : {&covered, &caption}) {
        const POINT at = OnScreen(e->client);
        SetCursorPos(at.x, at.y);
        const std::string point = std::to_string(e->client.x) + "," + std::to_string(e->client.y);
        ASSERT_TRUE(WaitForField(kFieldClientPoint, point)) << e->what << ": " << Field(kFieldClientPoint);
        ExpectFields(*e);
    }

    // Frozen, the caption's readout stays while the mouse goes elsewhere.
    EXPECT_EQ(0u, Field(kFieldState).find("Following the mouse: Ctrl+Alt+F freezes"));
    PressFreezeKey();
    ASSERT_TRUE(WaitForField(kFieldState, "Frozen: Ctrl+Alt+F follows it again"));
    POINT at = OnScreen(inSight.client);
    SetCursorPos(at.x, at.y);
    Sleep(600);  // six of the inspector's rounds
    ExpectFields(caption);

    PressFreezeKey();
    ASSERT_TRUE(WaitForField(kFieldClientPoint, "205,25")) << Field(kFieldClientPoint);
    ExpectFields(inSight);

    // Over the inspector itself the readout stays, for the copy button.
    RECT own;
    GetWindowRect(spy_, &own);
    SetCursorPos(own.left + 20, own.top + 40);
    Sleep(300);
    ExpectFields(inSight);
    SendDlgItemMessageA(spy_, kButtonCopy, BM_CLICK, 0, 0);
    EXPECT_EQ(Field(kFieldGetPixelCall) + "\r\n" + Field(kFieldFindColorCall) + "\r\n", ClipboardText());
}

}  // namespace
