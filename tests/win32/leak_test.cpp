// Nothing left behind: thousands of calls of every command, successes and
// failures alike, and the process holds what it held before.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/plugin_under_test.h"

namespace {

TEST(LeakTest, CommandsGiveBackEveryObjectAndBlock) {
    PluginUnderTest plugin;
    ASSERT_TRUE(plugin.loaded()) << plugin.error();
    FixtureThread ui;
    HWND window = ui.Create({100, 100, 200, 150});
    HWND gone = ui.Create({300, 300, 20, 20});
    ui.Destroy(gone);
    // A bare popup: a region of its whole client area is its whole window.
    HWND popup = ui.Create({400, 100, 120, 80, -1, false});
    const std::string h = HandleText(window);
    const std::string calls[][2] = {
        {"GetPixelColor", h + ",10,10"},
        {"GetPixelColor", h + ",-5000,10"},
        {"GetPixelColor", HandleText(gone) + ",1,1"},
        {"GetPixelColor", "0,1,1"},
        {"FindColor", h + ",0,0,200,150,123456"},
        {"FindColor", h + ",0,0,200,150,-1"},
        {"FindColor", h + ",10,10,10,10,FF0000"},
        {"FindColor", h + ",0,0,100000,100000,FF0000"},
        {"FindCenterColor", h + ",0,0,200,150,101010"},
        {"FindColorEx", h + ",0,0,200,150,101010,1,0.9"},
        {"FindColorEx", h + ",0,0,200,150,101010,2,0.9"},
        {"FindColorEx", h + ",0,0,200,150,101010,0,1.5"},
        {"FindColorEx", HandleText(gone) + ",0,0,20,20,0,0,0"},
        {"FindColor", HandleText(popup) + ",0,0,120,80,123456"},
        {"FindCenterColor", HandleText(popup) + ",0,0,120,80,101010"},
    };
    auto round = [&](int times) {
        for (int i = 0; i < times; ++i)
            for (const auto& call : calls) plugin.Call(call[0].c_str(), call[1]);
    };
    round(50);  // lets the platform fill its own caches first
    const int slotsBefore = CountFreeGdiSlots();
    const size_t commitBefore = PrivateCommitBytes();
    round(400);  // 6,000 calls
    EXPECT_EQ(slotsBefore, CountFreeGdiSlots());
    EXPECT_LE(PrivateCommitBytes(), commitBefore + 256 * 1024);
}

}  // namespace
