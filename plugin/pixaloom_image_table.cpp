// PixaloomImage.dll: its commands' records, each its spec beside its
// handler, in the order of the module's spec.
#include "commands/image/image_commands.h"
#include "commands/image/pixaloom_image_commands.h"
#include "commands/image/template_store.h"
#include "plugin/plugin_state.h"

namespace {

PluginCommand commands[] = {
    CommandRecord(kFindImageSpec, FindImage),
    CommandRecord(kFindImageExSpec, FindImageEx),
    CommandRecord(kCountColorSpec, CountColor),
    CommandRecord(kGetAreaChecksumSpec, GetAreaChecksum),
};

}  // namespace

// Unloaded, it gives back the templates it kept.
PluginState pluginState = {kPixaloomImageModule.description, commands,
                           static_cast<int32_t>(sizeof(commands) / sizeof(commands[0])),
                           ReleaseTemplateStore};
