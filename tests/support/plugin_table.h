// A module's command table as a host reads it, against the one it should
// have built in, or the one its spec says.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/command_spec.h"
#include "tools/host/plugin_host.h"

struct ExpectedCommand {
    const char* name;
    int32_t argumentCount;
    const char* description;
};

// The description and every record: name, description, argument count and
// a handler, the records themselves (the same pointer each time), 16 bytes
// apart; no record at an index outside the table.
void ExpectTableAsBuiltIn(const PluginExports& exports, const char* description,
                          const std::vector<ExpectedCommand>& table);

// The table a module's spec says it has.
std::vector<ExpectedCommand> SpecifiedTable(const ModuleSpec& module);
