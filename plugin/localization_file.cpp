#include "plugin/localization_file.h"

#include "imaging/win32.h"
#include "plugin/localization_text.h"

namespace {
constexpr char kSection[] = "language";
}  // namespace

void LocalizeText(std::string& text, const char* path, bool addMissing) {
    const std::string key = LocalizationKey(text);
    char value[kLocalizationBufferBytes];
    // Gives "" for a missing file, section or key, drops enclosing quotes and
    // cuts a longer value to 4095 bytes.
    GetPrivateProfileStringA(kSection, key.c_str(), "", value, sizeof(value), path);
    if (value[0] != '\0') {
        text = value;
        UnescapeValue(text);
    } else if (addMissing) {
        // A failed write changes nothing here; the next load tries again.
        WritePrivateProfileStringA(kSection, key.c_str(), key.c_str(), path);
    }
}
