// The command records and the module-wide data that hosts read.
#pragma once

#include <cstdint>

#include "commands/command_handler.h"
#include "commands/command_spec.h"

// One command as the host reads it from the module's memory: 16 bytes, four
// little-endian 32-bit fields, records 16 bytes apart.
struct PluginCommand {
    const char* name;         // as scripts call it; never changes
    const char* description;  // replaced once at load by its localised text
    CommandHandler handler;
    int32_t argumentCount;
};
static_assert(sizeof(void*) != 4 || sizeof(PluginCommand) == 16,
              "hosts read the record as 16 bytes");

// A command's record, made from its spec and its handler.
constexpr PluginCommand CommandRecord(const CommandSpec& spec, CommandHandler handler) {
    return {spec.name, spec.description, handler, spec.fieldCount};
}

constexpr int32_t kFormatVersion = 2;

// The module-wide data: each module's table file (plugin/*_table.cpp)
// defines its own from the module's specs, and the shared exports, load
// notification and localisation serve whichever module they are linked into.
struct PluginState {
    const char* pluginDescription;
    PluginCommand* commands;  // the module's table, commandCount records
    int32_t commandCount;
    // What the module gives back when a host unloads it (null: nothing).
    void (*unload)();
};

// Written only while the module is being loaded; read-only afterwards.
extern PluginState pluginState;
