// The plug-in as a host first meets it: the exports, the record table and the
// calling convention.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/pixaloom_commands.h"
#include "tests/support/plugin_table.h"
#include "tests/support/plugin_under_test.h"

namespace {

// Names, argument counts and descriptions written out as literals, apart from the module's own
// spec: a change to the spec alone fails RecordTableAsBuiltIn. Other tests walk this table to call
// each command by name.
const std::vector<ExpectedCommand> kTable = {
    {"GetPixelColor", 3,
     "Get pixel color in background window(window handle, x-coordinate, y-coordinate) [return "
     "the color]"},
    {"FindColor", 6,
     "Find color in background window(window handle, left, top, right, bottom, color) [return "
     "the coordinates separated by | ]"},
    {"FindCenterColor", 6,
     "Find color in background window from center point(window handle, left, top, right, "
     "bottom, color) [return the coordinates separated by | ]"},
    {"FindColorEx", 8,
     "Find fuzzy color in background window(window handle, left, top, right, bottom, color, "
     "start from, similarity) [return the coordinates separated by | ]"},
};

// GoogleTest builds a new fixture object for each test, so each one gets its own plugin_. A failed
// assertion in SetUp skips the test body, which can therefore use the exports without checking
// them again.
class PluginExportsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }
    PluginUnderTest plugin_;
};

TEST_F(PluginExportsTest, ExactlyFourExportsByNameAndOrdinal) {
    // Both start zeroed, so that the byte-wise comparison below never reads indeterminate bytes.
    PluginExports byName = {};
    PluginExports byOrdinal = {};
    ASSERT_TRUE(FindExportsByName(plugin_.module(), &byName));
    ASSERT_TRUE(FindExportsByOrdinal(plugin_.module(), &byOrdinal));
    EXPECT_EQ(0, std::memcmp(&byName, &byOrdinal, sizeof(byName)));
    // Ordinals 5 and 0 lie just outside the range 1 to 4, and the underscore form is how cdecl
    // decorates the name: none of them may resolve.
    EXPECT_EQ(nullptr, GetProcAddress(plugin_.module(), MAKEINTRESOURCEA(5)));
    EXPECT_EQ(nullptr, GetProcAddress(plugin_.module(), MAKEINTRESOURCEA(0)));
    EXPECT_EQ(nullptr, GetProcAddress(plugin_.module(), "_GetCommand"));

    // The export directory itself: four names, four functions.
    auto* base = reinterpret_cast<const unsigned char*>(plugin_.module());
    // A loaded module's handle is its base address, so the offsets in its headers can be added to
    // it directly.
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    EXPECT_EQ(4u, exports->NumberOfNames);
    // This counts the slots of the address table, gaps included. Four slots from base 1 give
    // exactly the ordinals 1 to 4.
    EXPECT_EQ(4u, exports->NumberOfFunctions);
    EXPECT_EQ(1u, exports->Base);
}

TEST_F(PluginExportsTest, RecordTableAsBuiltIn) {
    ExpectTableAsBuiltIn(plugin_.exports(), "Get/Find color in background window", kTable);
}

// What a host reads is what the module's spec says.
TEST_F(PluginExportsTest, RecordTableAsSpecified) {
    ExpectTableAsBuiltIn(plugin_.exports(), kPixaloomModule.description,
                         SpecifiedTable(kPixaloomModule));
}

TEST_F(PluginExportsTest, CountAndVersionBeforeAndAfterCommands) {
    const PluginExports& e = plugin_.exports();
    EXPECT_EQ(4, e.getCommandCount());
    EXPECT_EQ(2, e.getFormatVersion());
    // The answers don't matter here, only that the calls leave the count, version and description
    // unchanged.
    for (const ExpectedCommand& c : kTable) plugin_.Call(c.name, "0,1,2,3,4,5,6,7");
    EXPECT_EQ(4, e.getCommandCount());
    EXPECT_EQ(2, e.getFormatVersion());
    EXPECT_STREQ("Get/Find color in background window", e.getPluginDescription());
}

// Caller-cleans: after the call the arguments are still on the stack, so the
// stack pointer stands 4 bytes per argument below where it stood before the
// pushes.
TEST_F(PluginExportsTest, ExportsAndHandlersLeaveTheArgumentsToTheCaller) {
    const PluginExports& e = plugin_.exports();
    // Starts at a value that the check for -4 refuses, so a measurement that was never stored
    // can't pass.
    int32_t delta = 1;
    const uint32_t index[1] = {2};
    const uint32_t got =
        MeasuredCall(reinterpret_cast<const void*>(e.getCommand), 1, index, &delta);
    // A second call with the same index must give the same record address.
    EXPECT_EQ(reinterpret_cast<uint32_t>(e.getCommand(2)), got);
    EXPECT_EQ(-4, delta);
    for (const void* noArguments : {reinterpret_cast<const void*>(e.getPluginDescription),
                                    reinterpret_cast<const void*>(e.getCommandCount),
                                    reinterpret_cast<const void*>(e.getFormatVersion)}) {
        MeasuredCall(noArguments, 0, nullptr, &delta);
        EXPECT_EQ(0, delta);
    }
    for (const ExpectedCommand& c : kTable) {
        const CallOutcome outcome = plugin_.Call(c.name, "0,1,2,3,4,5,6,7");
        // A handler takes two 4-byte pointers, arguments and result, so 8 bytes stay on the stack;
        // one that cleaned up after itself would give 0.
        EXPECT_EQ(-8, outcome.stackDelta) << c.name;
        // The return value is 0 even though the answer is "False": failure shows in the text
        // alone.
        EXPECT_EQ(0, outcome.returned) << c.name;
        EXPECT_EQ("False", outcome.text) << c.name;
        EXPECT_TRUE(outcome.guardIntact) << c.name;
    }
}

}  // namespace
