// Pixaloom.dll: its commands' records, each its spec beside its handler, in
// the order of the module's spec.
#include "commands/pixaloom_commands.h"
#include "plugin/plugin_state.h"

namespace {

PluginCommand commands[] = {
    CommandRecord(kGetPixelColorSpec, GetPixelColor),
    CommandRecord(kFindColorSpec, FindColor),
    CommandRecord(kFindCenterColorSpec, FindCenterColor),
    CommandRecord(kFindColorExSpec, FindColorEx),
};

}  // namespace

PluginState pluginState = {kPixaloomModule.description, commands,
                           static_cast<int32_t>(sizeof(commands) / sizeof(commands[0])), nullptr};
