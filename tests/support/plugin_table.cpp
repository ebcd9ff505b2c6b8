/*
 * Checks a plug-in's exported command table against an expected one, which SpecifiedTable can
 * derive from a module's spec.
 */
#include "tests/support/plugin_table.h"

#include <gtest/gtest.h>

#include <climits>

void ExpectTableAsBuiltIn(const PluginExports& e, const char* description,
                          const std::vector<ExpectedCommand>& table) {
    EXPECT_STREQ(description, e.getPluginDescription());
    const int32_t count = static_cast<int32_t>(table.size());
    // A wrong count ends the check here, before the loop asks for records the plug-in may not
    // have.
    ASSERT_EQ(count, e.getCommandCount());
    for (int32_t i = 0; i < count; ++i) {
        const HostCommand* command = e.getCommand(i);
        ASSERT_NE(nullptr, command);
        EXPECT_STREQ(table[i].name, command->name);
        EXPECT_STREQ(table[i].description, command->description);
        EXPECT_EQ(table[i].argumentCount, command->argumentCount);
        EXPECT_NE(nullptr, command->handler);
        EXPECT_EQ(command, e.getCommand(i));
        if (i > 0) {
            // Distances are taken between char pointers, so they count bytes rather than records.
            EXPECT_EQ(16, reinterpret_cast<const char*>(command) -
                              reinterpret_cast<const char*>(e.getCommand(i - 1)));
        }
    }
    // Both edges and the extremes of int: a table of 4 is asked for -1, 4, 5, INT_MIN and INT_MAX.
    for (int32_t outside : {-1, count, count + 1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(nullptr, e.getCommand(outside)) << outside;
    }
}

std::vector<ExpectedCommand> SpecifiedTable(const ModuleSpec& module) {
    std::vector<ExpectedCommand> table;
    for (int32_t i = 0; i < module.commandCount; ++i) {
        const CommandSpec& spec = *module.commands[i];
        table.push_back({spec.name, spec.fieldCount, spec.description});
    }
    return table;
}
