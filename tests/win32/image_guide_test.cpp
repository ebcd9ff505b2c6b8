// The guides on PixaloomImage.dll: the scripting guide's examples (its
// console blocks tagged "image"), run through the console's own code
// against the real module on the guide's example window, and the file the
// translation guide shows after the module's first load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/guide_examples.h"
#include "tests/support/image_file_fixtures.h"
#include "tests/support/plugin_under_test.h"
#include "tools/example/example_window.h"
#include "tools/host/scripts/text_file.h"

namespace {

TEST(ImageGuideTest, ConsoleExamplesPrintWhatIsShown) {
    FixtureThread ui;
    const ExampleScene scene = CreateExampleScene(ui);
    GuideRun run = {"scripting-guide.md",
                    ReadGuide("scripting-guide.md"),
                    ProgramFolder() + "PixaloomImage.dll",
                    {{"<h>", HandleText(scene.window)}},
                    "image"};
    ASSERT_FALSE(run.markdown.empty());
    EXPECT_EQ(2, CheckConsoleExamples(run));
    // The template the guide's snapshot wrote into the current folder.
    DeleteFileA("red-square.png");
}

// A copy of the module, loaded once in a folder of its own, writes the
// file the guide shows, line for line.
TEST(ImageGuideTest, FirstLoadWritesTheFileTheTranslationGuideShows) {
    const std::vector<FencedBlock> blocks =
        BlocksOfKind(ReadGuide("translation-guide.md"), "first-load-image");
    ASSERT_EQ(1u, blocks.size());
    ScratchFolder folder(L"pixaloom-image-ini");
    ASSERT_TRUE(folder.made());
    const std::string dll = ScratchFolder::Ansi(folder.folder_ + L"\\PixaloomImage.dll");
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "PixaloomImage.dll").c_str(), dll.c_str(), TRUE));
    {
        PluginUnderTest plugin(dll);
        ASSERT_TRUE(plugin.loaded()) << plugin.error();
    }
    std::string text;
    ASSERT_TRUE(ReadWholeFile(dll.substr(0, dll.size() - 3) + "ini", &text));
    EXPECT_EQ(blocks[0].lines, SplitLines(text));
}

}  // namespace
