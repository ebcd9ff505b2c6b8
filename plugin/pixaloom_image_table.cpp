// PixaloomImage.dll: its description and its four commands.
#include "commands/image/image_commands.h"
#include "commands/image/template_store.h"
#include "plugin/plugin_state.h"

namespace {

PluginCommand commands[] = {
    {"FindImage",
     "Find image in background window(window handle, left, top, right, bottom, image file) "
     "[return the coordinates separated by | ]",
     FindImage, 6},
    {"FindImageEx",
     "Find image in background window(window handle, left, top, right, bottom, image file, "
     "start from, similarity, transparent color) [return the coordinates separated by | ]",
     FindImageEx, 9},
    {"CountColor",
     "Count color in background window(window handle, left, top, right, bottom, color, "
     "similarity) [return the number of pixels]",
     CountColor, 7},
    {"GetAreaChecksum",
     "Get checksum of area in background window(window handle, left, top, right, bottom) "
     "[return the checksum]",
     GetAreaChecksum, 5},
};

}  // namespace

// Unloaded, it gives back the templates it kept.
PluginState pluginState = {"Find image in background window", commands,
                           static_cast<int32_t>(sizeof(commands) / sizeof(commands[0])),
                           ReleaseTemplateStore};
