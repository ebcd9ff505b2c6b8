#include "plugin/localization_file.h"

#include "platform/windows_api.h"
#include "plugin/localization_text.h"

namespace {

constexpr char kSection[] = "language";

// Whether adding an entry can only add: the file does not exist yet (it will
// be made), or it is text the profile writer reproduces. A file that can't
// even be opened for reading would refuse the write as well.
bool FileTakesEntries(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    char chunk[kLocalizationBufferBytes];
    bool text = true;
    bool first = true;
    DWORD count = 0;
    while (text && ReadFile(file, chunk, sizeof(chunk), &count, nullptr) && count != 0) {
        if (first && StartsWithUtf16Mark(chunk, count)) break;
        first = false;
        text = IsPlainText(chunk, count);
    }
    CloseHandle(file);
    return text;
}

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
    } else if (addMissing && FileTakesEntries(path)) {
        // A failed write changes nothing here; the next load tries again.
        WritePrivateProfileStringA(kSection, key.c_str(), key.c_str(), path);
    }
}
