#include "plugin/localization_file.h"

#include "platform/windows_api.h"
#include "plugin/localization_text.h"

namespace {

constexpr wchar_t kSection[] = L"language";

// The longest prefix of `wide` (NUL-terminated) whose ANSI form fits in
// `capacity` bytes with a NUL, into `ansi`: a value cut to its buffer ends
// on a whole character, as the profile reader's ANSI form cuts it.
void ToAnsi(const wchar_t* wide, char* ansi, int capacity) {
    const int units = lstrlenW(wide);
    auto bytesOf = [&](int count) {
        return count == 0
                   ? 0
                   : WideCharToMultiByte(CP_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
    };
    int fits = units;
    if (bytesOf(units) >= capacity) {
        int low = 0;  // fits
        int high = units;
        while (high - low > 1) {
            const int middle = low + (high - low) / 2;
            (bytesOf(middle) < capacity ? low : high) = middle;
        }
        fits = low;
    }
    const int bytes = fits == 0 ? 0
                                : WideCharToMultiByte(CP_ACP, 0, wide, fits, ansi, capacity - 1,
                                                      nullptr, nullptr);
    ansi[bytes] = '\0';
}

}  // namespace

FileUse UseOfLocalizationFile(const wchar_t* path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A file that can't even be opened for reading would refuse the
        // write as well.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileUse::ReadAndAdd
                                                                              : FileUse::ReadOnly;
    }
    LARGE_INTEGER size = {};
    FileUse use = FileUse::ReadAndAdd;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kMaxLocalizationFileBytes) {
        use = FileUse::Neither;
    } else {
        char chunk[kLocalizationBufferBytes];
        bool first = true;
        DWORD count = 0;
        while (use == FileUse::ReadAndAdd &&
               ReadFile(file, chunk, sizeof(chunk), &count, nullptr) && count != 0) {
            // A UTF-16 file holds NULs by nature; the profile writer keeps it
            // UTF-16.
            if (first && StartsWithUtf16Mark(chunk, count)) break;
            first = false;
            if (!IsPlainText(chunk, count)) use = FileUse::ReadOnly;
        }
    }
    CloseHandle(file);
    return use;
}

bool LocalizeText(const char* text, const wchar_t* path, bool addMissing, char* translation) {
    char key[kLocalizationBufferBytes];
    if (!LocalizationKey(text, key)) return false;
    // One unit for each byte at most.
    wchar_t wideKey[kLocalizationBufferBytes];
    if (MultiByteToWideChar(CP_ACP, 0, key, -1, wideKey, kLocalizationBufferBytes) == 0)
        return false;
    wchar_t value[kLocalizationBufferBytes];
    // Gives "" for a missing file, section or key, drops enclosing quotes and
    // cuts a longer value to 4095 units.
    GetPrivateProfileStringW(kSection, wideKey, L"", value, kLocalizationBufferBytes, path);
    if (value[0] != L'\0') {
        ToAnsi(value, translation, kLocalizationBufferBytes);
        UnescapeValue(translation);
        return true;
    }
    // A failed write changes nothing here; the next load tries again.
    if (addMissing) WritePrivateProfileStringW(kSection, wideKey, wideKey, path);
    return false;
}
