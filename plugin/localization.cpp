#include "plugin/localization.h"

#include <array>
#include <optional>
#include <string>

#include "plugin/localization_file.h"
#include "plugin/localization_text.h"
#include "plugin/plugin_state.h"

namespace {

// The plug-in description, then the command descriptions in table order.
typedef std::array<std::string, 1 + kCommandCount> DescriptionTexts;

// What the descriptions point at once localised; freed only when the module's
// static objects go, after its detach notification.
DescriptionTexts localizedTexts;

}  // namespace

void LocalizeDescriptions(HINSTANCE instance) {
    char modulePath[kLocalizationBufferBytes];
    const DWORD length = GetModuleFileNameA(instance, modulePath, sizeof(modulePath));
    // 0: no path at all. A full buffer: the path was cut, and the file beside
    // the cut path would be some other one.
    if (length == 0 || length >= sizeof(modulePath)) return;
    const std::optional<std::string> path = LocalizationPath(std::string(modulePath, length));
    if (!path) return;

    // All five first, so that running out of memory on the way moves no pointer.
    DescriptionTexts texts;
    texts[0] = pluginState.pluginDescription;
    for (int32_t i = 0; i < kCommandCount; ++i) texts[i + 1] = pluginState.commands[i].description;
    for (std::string& text : texts) LocalizeText(text, path->c_str(), true);

    localizedTexts.swap(texts);
    pluginState.pluginDescription = localizedTexts[0].c_str();
    for (int32_t i = 0; i < kCommandCount; ++i) {
        pluginState.commands[i].description = localizedTexts[i + 1].c_str();
    }
}
