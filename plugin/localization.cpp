#include "plugin/localization.h"

#include <optional>
#include <string>
#include <vector>

#include "plugin/localization_file.h"
#include "plugin/localization_text.h"
#include "plugin/plugin_state.h"

namespace {

// The plug-in description, then the command descriptions in table order.
typedef std::vector<std::string> DescriptionTexts;

// What the descriptions point at once localised; freed only when the module's
// static objects go, after its detach notification.
DescriptionTexts localizedTexts;

}  // namespace

void LocalizeDescriptions(HINSTANCE instance, PluginState* state) {
    char modulePath[kLocalizationBufferBytes];
    const DWORD length = GetModuleFileNameA(instance, modulePath, sizeof(modulePath));
    // 0: no path at all. A full buffer: the path was cut, and the file beside
    // the cut path would be some other one.
    if (length == 0 || length >= sizeof(modulePath)) return;
    const std::optional<std::string> path = LocalizationPath(std::string(modulePath, length));
    if (!path) return;

    // All of them first, so that running out of memory on the way moves no
    // pointer.
    DescriptionTexts texts = {state->pluginDescription};
    for (int32_t i = 0; i < state->commandCount; ++i)
        texts.push_back(state->commands[i].description);
    for (std::string& text : texts) LocalizeText(text, path->c_str(), true);

    localizedTexts.swap(texts);
    state->pluginDescription = localizedTexts[0].c_str();
    for (int32_t i = 0; i < state->commandCount; ++i)
        state->commands[i].description = localizedTexts[i + 1].c_str();
}
