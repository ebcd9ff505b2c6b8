// The four functions a host finds by name (or ordinal, see Pixaloom.def).
#include <cstdint>

#include "plugin/plugin_state.h"

extern "C" {

const char* __cdecl GetPluginDescription() { return pluginState.pluginDescription; }

int32_t __cdecl GetCommandCount() { return pluginState.commandCount; }

// The record itself, not a copy: hosts keep the pointer.
PluginCommand* __cdecl GetCommand(int32_t index) {
    if (index < 0 || index >= pluginState.commandCount) return nullptr;
    return &pluginState.commands[index];
}

int32_t __cdecl GetFormatVersion() { return kFormatVersion; }

}  // extern "C"
