#include "plugin/localization.h"

#include <utility>

#include "imaging/heap_array.h"
#include "plugin/localization_file.h"
#include "plugin/localization_lock.h"
#include "plugin/localization_text.h"

namespace {

// The translations the descriptions point at, a slot of
// kLocalizationBufferBytes for each text in the order of LocalizeDescriptions;
// freed only when the module's static objects go, after its detach
// notification.
HeapArray<char> translations;

}  // namespace

void LocalizeDescriptions(HINSTANCE instance, PluginState* state) {
    wchar_t modulePath[kLocalizationPathChars];
    const DWORD length = GetModuleFileNameW(instance, modulePath, kLocalizationPathChars);
    // 0: no path at all. A full buffer: the path was cut, and the file beside
    // the cut path would be some other one.
    if (length == 0 || length >= kLocalizationPathChars) return;
    wchar_t path[kLocalizationPathChars];
    if (!LocalizationPath(modulePath, length, path)) return;

    // The plug-in description, then the command descriptions in table order.
    const size_t count = 1 + static_cast<size_t>(state->commandCount);
    auto description = [state](size_t i) -> const char*& {
        return i == 0 ? state->pluginDescription : state->commands[i - 1].description;
    };
    HeapArray<char> read;
    if (!read.assign(count * kLocalizationBufferBytes, '\0')) return;
    LocalizationLock lock;
    if (!lock.Take(path)) return;
    const FileUse use = UseOfLocalizationFile(path);
    if (use == FileUse::Neither) return;
    // The block stays where it is when it moves into `translations`.
    for (size_t i = 0; i < count; ++i) {
        char* slot = &read[i * kLocalizationBufferBytes];
        if (LocalizeText(description(i), path, use == FileUse::ReadAndAdd, slot))
            description(i) = slot;
    }
    translations = std::move(read);
}
