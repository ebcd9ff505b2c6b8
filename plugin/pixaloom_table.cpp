// Pixaloom.dll: its description and its four commands.
#include "plugin/plugin_state.h"

namespace {

PluginCommand commands[] = {
    {"GetPixelColor",
     "Get pixel color in background window(window handle, x-coordinate, y-coordinate) "
     "[return the color]",
     GetPixelColor, 3},
    {"FindColor",
     "Find color in background window(window handle, left, top, right, bottom, color) "
     "[return the coordinates separated by | ]",
     FindColor, 6},
    {"FindCenterColor",
     "Find color in background window from center point(window handle, left, top, right, "
     "bottom, color) [return the coordinates separated by | ]",
     FindCenterColor, 6},
    {"FindColorEx",
     "Find fuzzy color in background window(window handle, left, top, right, bottom, color, "
     "start from, similarity) [return the coordinates separated by | ]",
     FindColorEx, 8},
};

}  // namespace

PluginState pluginState = {"Get/Find color in background window", commands,
                           static_cast<int32_t>(sizeof(commands) / sizeof(commands[0])), nullptr};
