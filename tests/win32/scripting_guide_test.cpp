// Every example of the scripting guide, run against the real plug-in on the
// guide's example window: the guide shows what the code does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "commands/image/pixaloom_image_commands.h"
#include "commands/pixaloom_commands.h"
#include "tests/support/console_here.h"
#include "tests/support/console_process.h"
#include "tests/support/fixture_window.h"
#include "tests/support/guide_examples.h"
#include "tests/support/plugin_under_test.h"
#include "tools/example/example_window.h"
#include "tools/host/scripts/text_file.h"

namespace {

class ScriptingGuideTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        scene_ = CreateExampleScene(*ui_);
        // One pixel to paint and read back, for the tables.
        probe_ = ui_->Create({700, 100, 20, 10, 0x000000, false});
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(plugin_.loaded()) << plugin_.error();
        run_ = {"scripting-guide.md",
                ReadGuide("scripting-guide.md"),
                ProgramFolder() + "Pixaloom.dll",
                {{"<h>", HandleText(scene_.window)}}};
        ASSERT_FALSE(run_.markdown.empty());
    }
    std::string Call(const char* command, const std::string& arguments) {
        return plugin_.Call(command, arguments).text;
    }

    static FixtureThread* ui_;
    static ExampleScene scene_;
    static HWND probe_;
    PluginUnderTest plugin_;
    GuideRun run_;
};

FixtureThread* ScriptingGuideTest::ui_ = nullptr;
ExampleScene ScriptingGuideTest::scene_;
HWND ScriptingGuideTest::probe_;

TEST_F(ScriptingGuideTest, CallExamplesGiveTheResultsShown) {
    const std::map<std::string, int> called = CheckCallExamples(run_, plugin_.exports());
    for (const char* command : {"GetPixelColor", "FindColor", "FindCenterColor", "FindColorEx"}) {
        EXPECT_GT(called.count(command), 0u) << "no example calls " << command;
    }
}

TEST_F(ScriptingGuideTest, ConsoleExamplesPrintWhatIsShown) {
    EXPECT_GT(CheckConsoleExamples(run_), 0);
}

// check sets the example window's picture beside the screen: alone in the
// run, as windows of other test programs would come between.
TEST_F(ScriptingGuideTest, CheckExampleOnTheScreen) {
    POINT at = {150, 130};  // on the screen, under no cover
    ClientToScreen(scene_.window, &at);
    for (int i = 0; i < 100 && ScreenColor(at.x, at.y) != PatternColor(150, 130); ++i) Sleep(20);
    run_.setting = "check";
    EXPECT_EQ(1, CheckConsoleExamples(run_));
}

TEST_F(ScriptingGuideTest, ExampleWindowIsAsDescribed) {
    const auto squares = CheckedTable(run_.markdown, "squares");
    ASSERT_FALSE(squares.empty());
    for (const auto& row : squares) {
        ASSERT_EQ(3u, row.size());
        int x = 0, y = 0;
        ASSERT_EQ(2, std::sscanf(row[1].c_str(), "(%d, %d)", &x, &y)) << row[1];
        const std::string h = HandleText(scene_.window);
        for (int corner : {0, example::kSquareSize - 1}) {
            EXPECT_EQ(row[2], Call("GetPixelColor", h + "," + std::to_string(x + corner) + "," +
                                                        std::to_string(y + corner)))
                << row[0] << " square at " << row[1];
        }
    }
}

// Each module's table in the guide: its commands in the module's order, each
// with as many arguments as its spec has fields.
TEST_F(ScriptingGuideTest, CommandTablesAreTheModulesSpecs) {
    const struct {
        const char* table;
        const ModuleSpec& module;
    } tables[] = {{"commands", kPixaloomModule}, {"image-commands", kPixaloomImageModule}};
    for (const auto& t : tables) {
        const auto rows = CheckedTable(run_.markdown, t.table);
        ASSERT_EQ(static_cast<size_t>(t.module.commandCount), rows.size()) << t.table;
        for (size_t i = 0; i < rows.size(); ++i) {
            const CommandSpec& spec = *t.module.commands[i];
            ASSERT_GE(rows[i].size(), 2u);
            EXPECT_EQ(spec.name, rows[i][0]);
            const auto commas = std::count(rows[i][1].begin(), rows[i][1].end(), ',');
            EXPECT_EQ(spec.fieldCount, commas + 1) << spec.name << ": " << rows[i][1];
        }
    }
}

TEST_F(ScriptingGuideTest, ColourTableIsBlueGreenRed) {
    const auto colours = CheckedTable(run_.markdown, "colours");
    ASSERT_FALSE(colours.empty());
    for (const auto& row : colours) {
        ASSERT_EQ(5u, row.size());
        const int red = std::atoi(row[1].c_str()), green = std::atoi(row[2].c_str()),
                  blue = std::atoi(row[3].c_str());
        ui_->SetClientPixel(probe_, 5, 3, (blue << 16) | (green << 8) | red);
        EXPECT_EQ(row[4], Call("GetPixelColor", HandleText(probe_) + ",5,3")) << row[0];
    }
}

// On black, a pixel whose red is the tolerance matches, one whose red is one
// more does not.
void ExpectTolerance(FixtureThread& ui, HWND probe, const PluginUnderTest& plugin,
                     const std::string& similarity, int tolerance) {
    const std::string search = HandleText(probe) + ",5,3,6,4,000000,0," + similarity;
    ui.SetClientPixel(probe, 5, 3, tolerance);
    EXPECT_EQ("5|3", plugin.Call("FindColorEx", search).text) << similarity << " red " << tolerance;
    if (tolerance < 255) {
        ui.SetClientPixel(probe, 5, 3, tolerance + 1);
        EXPECT_EQ("-1|-1", plugin.Call("FindColorEx", search).text)
            << similarity << " red " << tolerance + 1;
    }
}

TEST_F(ScriptingGuideTest, SimilarityTableGivesItsTolerances) {
    const auto similarities = CheckedTable(run_.markdown, "similarity");
    ASSERT_FALSE(similarities.empty());
    for (const auto& row : similarities) {
        ASSERT_EQ(2u, row.size());
        if (row[1].find("False") != std::string::npos) {
            EXPECT_EQ("False",
                      Call("FindColorEx", HandleText(probe_) + ",5,3,6,4,000000,0," + row[0]))
                << row[0];
            continue;
        }
        ExpectTolerance(*ui_, probe_, plugin_, row[0], std::atoi(row[1].c_str()));
    }
}

// The peers' variation N: the table's similarities, and the rule the guide
// gives for them, for every N.
TEST_F(ScriptingGuideTest, VariationsGiveExactlyTheirTolerance) {
    const auto variations = CheckedTable(run_.markdown, "variation");
    ASSERT_FALSE(variations.empty());
    for (const auto& row : variations) {
        ASSERT_EQ(2u, row.size());
        const std::string similarity = row[1].substr(0, row[1].find(' '));
        ExpectTolerance(*ui_, probe_, plugin_, similarity, std::atoi(row[0].c_str()));
    }
    for (int n = 0; n <= 255; ++n) {
        char similarity[16];
        std::snprintf(similarity, sizeof(similarity), "%.4f", 1.0 - (n + 0.5) / 255.0);
        ExpectTolerance(*ui_, probe_, plugin_, similarity, n);
    }
}

// Each call of the guide on the example window, pasted into `PixaloomConsole
// example` as a user would, gives the guide's result in that process too.
TEST_F(ScriptingGuideTest, HandleExamplesThroughConsoleExample) {
    std::string calls, expected;
    int count = 0;
    for (const FencedBlock& block : BlocksOfKind(run_.markdown, "calls")) {
        for (const std::string& line : block.lines) {
            if (line.find("<h>") == std::string::npos) continue;
            calls += line.substr(0, line.rfind(" = ")) + "\n";
            expected += line + "\n";
            ++count;
        }
    }
    ASSERT_GT(count, 0);
    expected += std::to_string(count) + " passed, 0 failed, 0 not run\n";
    // The guide's pitfalls warn, by design: only the results count here.
    const ProcessOutcome outcome = RunConsoleProgram("--quiet example", calls);
    EXPECT_EQ(0u, outcome.code) << outcome.err;
    EXPECT_EQ("", outcome.err);
    // Two lines of the window's handle and how to go on, then the calls.
    const size_t callsAt = outcome.out.find('\n', outcome.out.find('\n') + 1) + 1;
    EXPECT_EQ(0u, outcome.out.find("Example window ")) << outcome.out;
    EXPECT_EQ(expected, outcome.out.substr(callsAt));
}

// The scripts that the guide runs, with run or piped into example, as the
// guide writes them, <h> and all: lint finds nothing in them. Lines of
// console commands, which only example takes (all lower case, where the
// plug-in's commands are capitalised), are left out.
TEST_F(ScriptingGuideTest, ScriptsTheGuideRunsLintClean) {
    std::set<std::string> run;
    for (const FencedBlock& block : BlocksOfKind(run_.markdown, "console")) {
        for (const std::string& line : block.lines) {
            std::istringstream words(line);
            for (std::string word, last; words >> word; last = word) {
                if (last == "run" || last == "<") run.insert(word);
            }
        }
    }
    int linted = 0;
    for (const FencedBlock& block : BlocksOfKind(run_.markdown, "script")) {
        if (block.info.size() != 3 || run.count(block.info[2]) == 0) continue;
        std::string script;
        for (const std::string& line : block.lines) {
            if (!line.empty() && !std::islower(static_cast<unsigned char>(line[0])))
                script += line + "\n";
        }
        ASSERT_TRUE(WriteWholeFile("guide-lint.txt", script.data(), script.size()));
        const Outcome outcome = Console({"lint", "guide-lint.txt"});
        EXPECT_EQ(0, outcome.code) << "scripting-guide.md:" << block.firstLine << "\n"
                                   << outcome.out;
        ++linted;
    }
    EXPECT_EQ(run.size(), static_cast<size_t>(linted))
        << "a script run that the guide does not show";
}

}  // namespace
